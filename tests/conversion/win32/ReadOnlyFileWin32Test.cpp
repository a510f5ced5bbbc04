/*
 * Checks how a file is opened, read and shared on Windows, and which error codes come out when
 * that fails. OtherHandle plays a second program holding the same file, so each sharing rule is
 * tested with two real handles. The last test runs the whole conversion twice over the same
 * folders: once freely and once while the UT2004 file is held by a writer.
 */
#include "conversion/ReadOnlyFile.h"
#include "tests/conversion/ReadOnlyFileProbe.h"

#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {
namespace {

using testing::OpenErrorCode;
using testing::ReadAll;

// Another program's handle on a file, open until destroyed.
class OtherHandle final {
  public:
    OtherHandle(const std::string& path, DWORD access, DWORD share)
        : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : 0) {}
    // A failed open leaves INVALID_HANDLE_VALUE, which must not be passed to CloseHandle.
    ~OtherHandle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    // A copy would close the same handle a second time, so copying is ruled out.
    OtherHandle(const OtherHandle&) = delete;
    OtherHandle& operator=(const OtherHandle&) = delete;

    // 0 when the open worked, else GetLastError's code.
    DWORD Error() const { return error_; }

  private:
    // Must stay declared before error_: members are initialised in this order, and error_ looks at
    // handle_ and takes GetLastError straight after CreateFileA.
    HANDLE handle_;
    DWORD error_;
};

// The data starts zeroed, so a failed query reports through EXPECT_TRUE and returns a zero time
// rather than garbage.
FILETIME LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

TEST(ReadOnlyFile, ReadsTheFileAndLeavesItUnchanged) {
    testing::TempFolder folder;
    // \x1A is Ctrl-Z, which text-mode reading on Windows takes for the end of the file. The tail
    // behind it shows that the bytes are read to the real end.
    const std::string path = folder.Write("UT2004.ini", "Favorites=(a)\r\n\x1A tail");
    const FILETIME before = LastWriteTime(path);

    ReadOnlyFile file(path);
    EXPECT_EQ(ReadAll(file), "Favorites=(a)\r\n\x1A tail");
    file.Close();
    file.Close(); // a second close does nothing

    const FILETIME after = LastWriteTime(path);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
    EXPECT_EQ(testing::ReadWholeFile(path), "Favorites=(a)\r\n\x1A tail");
}

TEST(ReadOnlyFile, ReportsGetLastErrorsCode) {
    testing::TempFolder folder;
    const std::string file = folder.Write("file", "x");

    // A missing file in a folder that exists and a missing folder on the way have different codes,
    // and both must come through unchanged.
    EXPECT_EQ(OpenErrorCode(folder.Path() + "\\missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenErrorCode(folder.Path() + "\\nowhere\\file"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(OpenErrorCode(folder.Path()), ERROR_ACCESS_DENIED) << "a folder";
    EXPECT_NE(OpenErrorCode("NUL"), 0) << "a device is never read";
    EXPECT_EQ(IoErrorMessage(OpenErrorCode(folder.Path() + "\\missing")), "File not found");
}

TEST(ReadOnlyFile, IsSharedWithReadersOnly) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UT2004.ini", "x");
    // Windows checks both ways: each handle's share mode has to allow the access of the other. The
    // third row shares everything and is still refused, so there it is our own open that does not
    // put up with a writer.
    const struct {
        const char* what;
        DWORD access;
        DWORD share;
        int code; // of our open while the other handle is held
    } cases[] = {
        {"a writer sharing with readers", GENERIC_WRITE, FILE_SHARE_READ, kSharingViolation},
        {"a writer sharing nothing", GENERIC_WRITE, 0, kSharingViolation},
        {"a writer sharing everything", GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kSharingViolation},
        {"a reader sharing nothing", GENERIC_READ, 0, kSharingViolation},
        {"a reader sharing with readers", GENERIC_READ, FILE_SHARE_READ, 0},
        {"a reader sharing with writers too", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0},
    };
    for (const auto& c : cases) {
        // Lives for one pass only. If it outlasted its row, a handle that shares nothing would
        // make the next row's opens fail too.
        OtherHandle other(path, c.access, c.share);
        // Without the other handle our open would meet no rival and the row would prove nothing,
        // so the test stops here.
        ASSERT_EQ(other.Error(), 0u) << c.what;
        EXPECT_EQ(OpenErrorCode(path), c.code) << c.what;
    }
    EXPECT_EQ(OpenErrorCode(path), 0) << "readable again once the others are gone";

    // Stays open to the end of the test, so the two handles below meet a file that is being read.
    // Each of them is a temporary, closed at the end of its own statement.
    ReadOnlyFile reading(path);
    EXPECT_EQ(OtherHandle(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).Error(),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION))
        << "nobody starts writing while we read";
    EXPECT_EQ(OtherHandle(path, GENERIC_READ, FILE_SHARE_READ).Error(), 0u);
}

TEST(ErrorCodeFromSystem, KeepsTheWindowsCode) {
    for (const int code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                           ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_DISK_FULL})
        EXPECT_EQ(ErrorCodeFromSystem(code), code);
    // Ties the program's own constant to the Windows value, which the sharing table above relies
    // on.
    EXPECT_EQ(kSharingViolation, ERROR_SHARING_VIOLATION);
}

// The whole run, with the paths as the window hands them over.
TEST(ConvertFavoritesOnWindows, StopsAtAUT2004IniAnotherProgramWrites) {
    testing::TempFolder root;
    const std::string ut2004 = root.MakeFolder("UT2004\\System");
    const std::string ut99 = root.MakeFolder("UnrealTournament\\System");
    const std::string ut2004Ini = root.Write(
        "UT2004\\System\\UT2004.ini",
        "Favorites=(ServerID=0,IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\r\n");
    root.Write("UnrealTournament\\System\\UnrealTournament.ini",
               "[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=1\r\n"
               "Favorites[0]=Alpha\\10.0.0.7\\7778\\False\r\n");
    const std::string q3 =
        root.Write("baseq3\\q3config.cfg", "seta server1 \"10.0.0.8:27960\"\r\n");

    // Both runs use this list. The first leaves three entries in it, which makes the final check
    // for an empty list meaningful.
    StringOutputList list;
    ConvertFavorites(ut2004 + "\\", ut99 + "\\", q3, list);
    ASSERT_EQ(list.Entries(),
              (std::vector<std::string>{"10.0.0.5:778,u4=1,,,,", "10.0.0.7:7778,ut=1,,,,",
                                        "10.0.0.8:27960,q3=1,,,,"}))
        << "the picker's trailing backslash, and ut2004.ini found as UT2004.ini";

    // Opened only after the first run, which needs the file free. It lets others read, but a
    // reader that does not share with writers still gets code 32, the sharing violation.
    OtherHandle game(ut2004Ini, GENERIC_WRITE, FILE_SHARE_READ);
    ASSERT_EQ(game.Error(), 0u);
    if (const auto error = testing::ExpectThrowMessage(
            [&] { ConvertFavorites(ut2004, ut99, q3, list); }, "I/O error 32")) {
        EXPECT_EQ(error->Code(), 32);
        EXPECT_EQ(WithClosingFullStop(error->what()), "I/O error 32.");
    }
    EXPECT_TRUE(list.Entries().empty()) << "neither UnrealTournament.ini nor the Q3 file was read";
}

} // namespace
} // namespace quillmere::conversion
