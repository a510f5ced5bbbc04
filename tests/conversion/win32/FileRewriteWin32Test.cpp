// The rewrite of torvix.ini on Windows: ReplaceFileW keeps what Windows keeps of a file (its
// attributes), a file held open for writing (Torvix running) is left alone with code 32, and paths
// in any script work.

#include "conversion/FileRewrite.h"

#include "conversion/EInOutError.h"
#include "conversion/MergeRefused.h"
#include "conversion/platform/win32/FileMoves.h"
#include "conversion/platform/win32/WideText.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace quillmere::conversion {
namespace {

using testing::ExpectThrowMessage;
using testing::ReadWholeFile;
using testing::TempFolder;

std::set<std::wstring> NamesIn(const std::string& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(Wide(folder)))
        names.insert(entry.path().filename().wstring());
    return names;
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

TEST(FileRewriteWin32, ReplacesTheFileKeepingItsAttributesWhateverTheScriptOfItsPath) {
    for (const char* name : {"Torvix/torvix.ini", "Игры/Торвикс/torvix.ini"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string path = folder.Write(name, "[Address]\r\n");
        folder.Write(std::string(name) + ".bak", "an older backup");
        const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
        ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), kept));

        FileRewrite file(path);
        std::string read;
        file.ReadPieces([&](std::string_view piece) {
            read.append(piece);
            return true;
        });
        EXPECT_EQ(read, "[Address]\r\n");
        EXPECT_FALSE(file.Replace("[Address]\r\n10.0.0.5:778,u4=1,,,,\r\n"));

        EXPECT_EQ(ReadWholeFile(path), "[Address]\r\n10.0.0.5:778,u4=1,,,,\r\n");
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "[Address]\r\n");
        EXPECT_EQ(Attributes(path) & kept, kept) << "the attributes stay";
        const std::string inner = path.substr(0, path.rfind('/'));
        EXPECT_EQ(NamesIn(inner), (std::set<std::wstring>{L"torvix.ini", L"torvix.ini.bak"}))
            << "no temporary file is left";
    }
}

// While the file is read and until it is replaced, nobody else can open it for writing: the
// reader shares it with readers only.
TEST(FileRewriteWin32, AFileHeldOpenForWritingIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    {
        // Torvix running: open for writing, shared with readers only.
        testing::ExclusiveLock torvix(path);
        const auto error =
            ExpectThrowMessage([&] { (void)FileRewrite(path).Replace("new"); }, "I/O error 32");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), 32);
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    std::set<std::wstring> names = NamesIn(folder.Path());
    names.erase(L"torvix.ini.bak");
    EXPECT_EQ(names, std::set<std::wstring>{L"torvix.ini"}) << "no temporary file is left";
}

// The file's access list in SDDL, or "(none)".
std::wstring AccessListText(const std::string& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return L"(none)";
    LPWSTR text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                         DACL_SECURITY_INFORMATION, &text, nullptr);
    std::wstring result = text != nullptr ? text : L"(none)";
    LocalFree(text);
    LocalFree(descriptor);
    return result;
}

// An access list of the user's own, protected from the folder's: the new version and the backup
// carry it, not the folder's default.
TEST(FileRewriteWin32, KeepsTheAccessList) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    PSECURITY_DESCRIPTOR wanted = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;FA;;;WD)(A;;FR;;;BU)", SDDL_REVISION_1, &wanted, nullptr));
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(wanted, &present, &list, &defaulted));
    ASSERT_EQ(SetNamedSecurityInfoW(Wide(path).data(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, list, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    LocalFree(wanted);
    const std::wstring before = AccessListText(path);
    ASSERT_NE(before, L"(none)");

    FileRewrite file(path);
    EXPECT_FALSE(file.Replace("new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(AccessListText(path), before);
}

// A second merge while the first holds the file is refused before it reads anything, and the
// first one's entries are kept.
TEST(FileRewriteWin32, ASecondMergeIsRefusedWhileTheFirstHoldsTheFile) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "[Address]\r\n");
    {
        FileRewrite first(path);
        try {
            FileRewrite second(path);
            ADD_FAILURE() << "a second merge read the file while the first held it";
        } catch (const EInOutError& error) {
            EXPECT_TRUE(error.Code() == 32 || error.Code() == 33) << error.Code();
        }
        EXPECT_FALSE(first.Insert(std::string_view("[Address]\r\n").size(), "a:1,q3=1,,,,\r\n"));
    }
    EXPECT_EQ(ReadWholeFile(path), "[Address]\r\na:1,q3=1,,,,\r\n");
    EXPECT_EQ(ReadWholeFile(path + ".bak"), "[Address]\r\n");
}

TEST(FileRewriteWin32, RefusesWhatItMayNotOrCannotReplace) {
    TempFolder folder;
    const std::string readOnly = folder.Write("read-only.ini", "old");
    ASSERT_TRUE(SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {readOnly, "File access denied"},
        {folder.Path() + "/missing.ini", "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectThrowMessage([&] { (void)FileRewrite(c.path).Replace("new"); }, c.message);
    }
    const std::string aFolder = folder.MakeFolder("folder.ini");
    try {
        (void)FileRewrite(aFolder).Replace("new");
        ADD_FAILURE() << "a folder was taken for a file";
    } catch (const MergeRefused& refused) {
        EXPECT_STREQ(refused.what(), "a folder, not a file");
        EXPECT_EQ(refused.Path(), aFolder);
    }
    EXPECT_EQ(ReadWholeFile(readOnly), "old");
    SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::wstring>{L"read-only.ini", L"folder.ini"}))
        << "a missing file is never created";
}

// Puts the real moves back however the test ends.
class ScopedFileMoves final {
  public:
    explicit ScopedFileMoves(const FileMoves& moves) : saved_(CurrentFileMoves()) {
        CurrentFileMoves() = moves;
    }
    ~ScopedFileMoves() { CurrentFileMoves() = saved_; }
    ScopedFileMoves(const ScopedFileMoves&) = delete;
    ScopedFileMoves& operator=(const ScopedFileMoves&) = delete;

  private:
    FileMoves saved_;
};

// ReplaceFileW as it fails half-way: the old file has become the backup, then the new one cannot
// take its name.
BOOL WINAPI ReplaceFailingAfterTheBackup(LPCWSTR replaced, LPCWSTR /*replacement*/, LPCWSTR backup,
                                         DWORD /*flags*/, LPVOID /*exclude*/, LPVOID /*reserved*/) {
    if (!MoveFileExW(replaced, backup, MOVEFILE_REPLACE_EXISTING))
        return FALSE;
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}

// ReplaceFileW as it fails before it moved anything.
BOOL WINAPI ReplaceFailingBeforeAnyMove(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPVOID, LPVOID) {
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}

BOOL WINAPI MoveDenied(LPCWSTR, LPCWSTR, DWORD) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// A replacement that fails half-way never leaves the user without torvix.ini unawares: the old
// file goes back to its name, or the refusal says where it is. No temporary file stays behind,
// and no failure is taken for a merge.
TEST(FileRewriteWin32, AReplacementThatFailsHalfWayPutsTheOldFileBackOrSaysWhereItIs) {
    {
        SCOPED_TRACE("nothing moved");
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", "old");
        folder.Write("torvix.ini.bak", "older");
        ScopedFileMoves failing({.replaceFile = ReplaceFailingBeforeAnyMove});
        const auto error =
            ExpectThrowMessage([&] { (void)FileRewrite(path).Replace("new"); }, "I/O error 1176");
        EXPECT_TRUE(error);
        EXPECT_EQ(ReadWholeFile(path), "old");
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "older") << "the backup is left as it was";
        EXPECT_EQ(NamesIn(folder.Path()),
                  (std::set<std::wstring>{L"torvix.ini", L"torvix.ini.bak"}));
    }
    {
        SCOPED_TRACE("moved to the backup, then put back");
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", "old");
        ScopedFileMoves failing({.replaceFile = ReplaceFailingAfterTheBackup});
        const auto error =
            ExpectThrowMessage([&] { (void)FileRewrite(path).Replace("new"); }, "I/O error 1177");
        EXPECT_TRUE(error);
        EXPECT_EQ(ReadWholeFile(path), "old");
        EXPECT_EQ(NamesIn(folder.Path()), std::set<std::wstring>{L"torvix.ini"});
    }
    {
        SCOPED_TRACE("moved to the backup, and the way back refused");
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", "old");
        ScopedFileMoves failing(
            {.replaceFile = ReplaceFailingAfterTheBackup, .moveFile = MoveDenied});
        try {
            (void)FileRewrite(path).Replace("new");
            ADD_FAILURE() << "a merge that left the file as its backup went through";
        } catch (const MergeRefused& refused) {
            EXPECT_EQ(refused.Path(), path);
            const std::string message = refused.what();
            EXPECT_NE(message.find("nor put back from " + path + ".bak"), std::string::npos)
                << message;
            EXPECT_NE(message.find("File access denied"), std::string::npos) << message;
        }
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "old") << "the old bytes are where it says";
        EXPECT_EQ(NamesIn(folder.Path()), std::set<std::wstring>{L"torvix.ini.bak"})
            << "no temporary file is left";
    }
}

} // namespace
} // namespace quillmere::conversion
