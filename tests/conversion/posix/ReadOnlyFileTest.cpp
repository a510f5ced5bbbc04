#include "conversion/ReadOnlyFile.h"
#include "tests/conversion/ReadOnlyFileProbe.h"

#include "conversion/EInOutError.h"
#include "conversion/LineScanner.h"
#include "conversion/SystemErrorCode.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/LinesAroundAChange.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quillmere::conversion {
namespace {

using testing::OpenErrorCode;
using testing::ReadAll;

TEST(ReadOnlyFile, ReadsTheFileAndLeavesItUnchanged) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UT2004.ini", "Favorites=(a)\r\n\x1A tail");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    ReadOnlyFile file(path);
    EXPECT_EQ(ReadAll(file), "Favorites=(a)\r\n\x1A tail");
    file.Close();
    file.Close(); // a second close does nothing

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(testing::ReadWholeFile(path), "Favorites=(a)\r\n\x1A tail");
}

TEST(ReadOnlyFile, ReportsWhyItCannotOpen) {
    testing::TempFolder folder;
    const std::string fifo = folder.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = folder.Write("file", "x");

    EXPECT_EQ(OpenErrorCode(folder.Path() + "/missing"), 2);
    EXPECT_EQ(OpenErrorCode(file + "/below"), 3) << "a file used as a folder";
    EXPECT_EQ(OpenErrorCode(folder.Path()), 5) << "a folder is refused like on Windows";
    EXPECT_NE(OpenErrorCode(fifo), 0) << "a FIFO is refused at once, never waited on";
    EXPECT_NE(OpenErrorCode("/dev/null"), 0);
}

TEST(ReadOnlyFile, RefusesAFileAnotherProgramHoldsLocked) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UT2004.ini", "x");
    {
        testing::ExclusiveLock lock(path);
        EXPECT_EQ(OpenErrorCode(path), kSharingViolation);
    }
    EXPECT_EQ(OpenErrorCode(path), 0) << "readable again once the lock is gone";
}

TEST(ReadOnlyFile, RefusesAFileWithARecordWriteLockOfAnotherProcess) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UT2004.ini", "x");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char ignored;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    char ok = '0';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_EQ(OpenErrorCode(path), kSharingViolation);
    (void)!::write(release[1], "x", 1);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(OpenErrorCode(path), 0);
}

// The date every file read around a change is given first, in the past, so that any write moves
// the modification time, however coarse the clock.
constexpr timespec kPast[2] = {{978307200, 0}, {978307200, 0}};

// Whether the reading file may watch for writes, or must do without, as it does when no inotify
// descriptor is left (or on a file system that other machines write).
enum class WriteReports { kAsUsual, kNone };

// A scanner of path opened while no descriptor beyond the file's own can be had.
LineScanner ScannerWithoutWriteReports(const std::string& path) {
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC); // the file will get it
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::optional<LineScanner> scanner;
    try {
        scanner.emplace(path);
    } catch (...) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        throw;
    }
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    return std::move(*scanner);
}

// testing::LinesAroundAChange on the file, dated kPast first, read by a scanner with or without
// the watch for writes.
std::vector<std::string> LinesAroundAChange(const std::string& path,
                                            const std::function<void()>& change,
                                            WriteReports reports = WriteReports::kAsUsual) {
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), kPast, 0), 0);
    return testing::LinesAroundAChange(
        [&] {
            return reports == WriteReports::kAsUsual ? LineScanner(path)
                                                     : ScannerWithoutWriteReports(path);
        },
        change);
}

void Rename(const std::string& from, const std::string& to) {
    ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0) << from;
}
void Chmod(const std::string& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}
void Chown(const std::string& path) { // to the owner it has: the change time moves all the same
    ASSERT_EQ(::chown(path.c_str(), ::getuid(), ::getgid()), 0) << path;
}
void Link(const std::string& path, const std::string& link) {
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0) << path;
}

TEST(ReadOnlyFile, AFileWrittenWhileReadFailsWith32AndGivesNoLineOfTheNewVersion) {
    // Short, so that the whole file is read at once and the last line, which has no line end,
    // waits only for the read that finds the end; and long, so that reads go on after the change.
    std::string shortFile = "seta server1 \"10.0.0.1:1\"\nseta server2 \"10.0.0.2:2\"";
    std::string longFile;
    for (int i = 0; i < 20000; ++i)
        longFile += "seta server" + std::to_string(i) + " \"10.0." + std::to_string(i % 250) +
                    ".1:" + std::to_string(i) + "\"\n";
    const auto sameSizeOtherBytes = [](std::string bytes) {
        std::replace(bytes.begin(), bytes.end(), '1', '7');
        return bytes;
    };
    const auto rewrite = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };

    for (const std::string& original : {shortFile, longFile}) {
        SCOPED_TRACE(original.size());
        const std::vector<std::string> originalLines = [&] {
            std::vector<std::string> lines;
            auto scanner = LineScanner::FromText(original);
            while (!scanner.AtEnd())
                lines.emplace_back(scanner.NextLine());
            return lines;
        }();
        const struct {
            const char* what;
            std::function<void(const std::string&)> change;
        } changes[] = {
            {"rewritten in place, same size",
             [&](const std::string& path) { rewrite(path, sameSizeOtherBytes(original)); }},
            {"rewritten in place, same size, the modification time put back",
             [&](const std::string& path) {
                 rewrite(path, sameSizeOtherBytes(original));
                 ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), kPast, 0), 0);
             }},
            {"rewritten in place, shorter",
             [&](const std::string& path) { rewrite(path, original.substr(0, 40)); }},
            {"truncated", [](const std::string& path) { ::truncate(path.c_str(), 0); }},
            {"appended to",
             [](const std::string& path) {
                 std::ofstream(path, std::ios::binary | std::ios::app) << "9\n";
             }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(c.what);
            testing::TempFolder folder;
            const std::string path = folder.Write("q3config.cfg", original);
            const auto lines = LinesAroundAChange(path, [&] { c.change(path); });
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines.back(), "error: I/O error 32");
            // Every line given is the original's, in order: none comes from the new version.
            const std::vector<std::string> given(lines.begin(), lines.end() - 1);
            ASSERT_LE(given.size(), originalLines.size());
            EXPECT_TRUE(std::equal(given.begin(), given.end(), originalLines.begin()));
        }

        const struct {
            const char* what;
            std::function<void(const std::string&)> change;
        } harmless[] = {
            {"replaced by renaming a new file over it",
             [](const std::string& path) {
                 std::ofstream(path + ".new", std::ios::binary) << "seta server1 \"new:1\"\n";
                 std::filesystem::rename(path + ".new", path);
             }},
            {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
            {"read by another program",
             [](const std::string& path) { (void)testing::ReadWholeFile(path); }},
            {"renamed away", [](const std::string& path) { Rename(path, path + ".bak"); }},
            {"renamed away and back",
             [](const std::string& path) {
                 Rename(path, path + ".bak");
                 Rename(path + ".bak", path);
             }},
            {"its mode changed", [](const std::string& path) { Chmod(path, 0600); }},
            {"its owner set", [](const std::string& path) { Chown(path); }},
            {"read, with a new access time",
             [](const std::string& path) {
                 const timespec accessedNow[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
                 ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), accessedNow, 0), 0);
             }},
            {"given an extended attribute",
             [](const std::string& path) {
                 ASSERT_EQ(::setxattr(path.c_str(), "user.quillmere", "1", 1, 0), 0)
                     << "the temporary folder's file system must take user attributes";
             }},
            {"linked to", [](const std::string& path) { Link(path, path + ".2"); }},
            {"linked to and unlinked again",
             [](const std::string& path) {
                 Link(path, path + ".2");
                 std::filesystem::remove(path + ".2");
             }},
            {"all of that, then renamed back",
             [](const std::string& path) {
                 Rename(path, path + ".bak");
                 Chmod(path + ".bak", 0640);
                 Chown(path + ".bak");
                 Link(path + ".bak", path + ".2");
                 std::filesystem::remove(path + ".2");
                 Rename(path + ".bak", path);
             }},
        };
        for (const auto& c : harmless) {
            SCOPED_TRACE(c.what);
            testing::TempFolder folder;
            const std::string path = folder.Write("q3config.cfg", original);
            EXPECT_EQ(LinesAroundAChange(path, [&] { c.change(path); }), originalLines);
        }
    }
}

TEST(ReadOnlyFile, WithoutReportsOfWritesAChangeTimeThatMovedAloneFailsTheRead) {
    // With no watch to tell a write from a chmod, the change time is all there is: a rewrite whose
    // modification time was put back must fail, and so does a chmod, as it cannot be told apart.
    // (The file is read whole at once; the read that finds its end is the one that fails.)
#if defined(__SANITIZE_ADDRESS__)
    // The descriptor limit that keeps the watch away keeps the sanitizers' runtime from the pipe
    // it probes memory with, and its first type check of the file object then fails.
    GTEST_SKIP() << "needs a process whose every descriptor but one is taken";
#endif
    const std::string original = "seta server1 \"10.0.0.1:1\"\nseta server2 \"10.0.0.2:2\"\n";
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"rewritten in place, same size, the modification time put back",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::trunc)
                 << "seta server1 \"10.0.0.7:7\"\nseta server2 \"10.0.0.7:7\"\n";
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), kPast, 0), 0);
         },
         {"seta server1 \"10.0.0.1:1\"", "seta server2 \"10.0.0.2:2\"", "error: I/O error 32"}},
        {"its mode changed",
         [](const std::string& path) { Chmod(path, 0600); },
         {"seta server1 \"10.0.0.1:1\"", "seta server2 \"10.0.0.2:2\"", "error: I/O error 32"}},
        {"linked to: the link count moved, which no write does",
         [](const std::string& path) { Link(path, path + ".2"); },
         {"seta server1 \"10.0.0.1:1\"", "seta server2 \"10.0.0.2:2\""}},
        {"deleted",
         [](const std::string& path) { std::filesystem::remove(path); },
         {"seta server1 \"10.0.0.1:1\"", "seta server2 \"10.0.0.2:2\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        const std::string path = folder.Write("q3config.cfg", original);
        EXPECT_EQ(LinesAroundAChange(
                      path, [&] { c.change(path); }, WriteReports::kNone),
                  c.lines);
    }
}

TEST(ReadOnlyFile, AChangeOnceSeenFailsEveryLaterReadToo) {
    testing::TempFolder folder;
    const std::string path = folder.Write("q3config.cfg", std::string(100, 'x'));
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), kPast, 0), 0);
    ReadOnlyFile file(path);
    char buffer[10];
    ASSERT_EQ(file.Read(buffer, sizeof buffer), sizeof buffer);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(100, 'y');
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), kPast, 0), 0); // only the change time tells
    for (int read = 0; read < 3; ++read)
        testing::ExpectThrowMessage([&] { file.Read(buffer, sizeof buffer); }, "I/O error 32");
}

TEST(ReadOnlyFile, AFailureNamesTheFile) {
    testing::TempFolder folder;
    const std::string missing = folder.Path() + "/missing.cfg";
    // The message stays the code's alone.
    if (const auto error =
            testing::ExpectThrowMessage([&] { ReadOnlyFile file(missing); }, "File not found")) {
        EXPECT_EQ(error->Path(), missing);
    }
}

TEST(ErrorCodeFromSystem, MapsErrnoOntoTheMessages) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {ELOOP, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EWOULDBLOCK, "I/O error 32"},
        {EIO, "I/O error 1117"},
        {ENOSPC, "I/O error 28"},
        {ESTALE, "I/O error 116"},
        // Errno values equal to codes with a message of their own must not borrow that message.
        {ESRCH, "I/O error 1117"},
        {EINTR, "I/O error 1117"},
        {ENETDOWN, "I/O error 1117"},
        {ENETUNREACH, "I/O error 1117"},
        {EISCONN, "I/O error 1117"},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(IoErrorMessage(ErrorCodeFromSystem(error)), message) << "errno " << error;
}

TEST(ErrorCodeFromSystem, OnlyTheFailuresItNamesGetAMessageOfTheirOwn) {
    const std::set<int> named = {ENOENT, ENOTDIR, ENAMETOOLONG, ELOOP,
                                 EMFILE, ENFILE,  EACCES,       EPERM};
    for (int error = 0; error < 4096; ++error) {
        if (named.count(error) != 0)
            continue;
        EXPECT_TRUE(IoErrorMessage(ErrorCodeFromSystem(error)).starts_with("I/O error "))
            << "errno " << error << " reads as " << IoErrorMessage(ErrorCodeFromSystem(error));
    }
}

TEST(ReadOnlyFile, ADeviceReadErrorIsAnIoErrorNotADeniedAccess) {
    // Reading a process's memory at offset 0, where nothing is mapped, fails with EIO.
    ReadOnlyFile memory("/proc/self/mem");
    char buffer[16];
    testing::ExpectThrowMessage([&] { memory.Read(buffer, sizeof buffer); }, "I/O error 1117");
}

} // namespace
} // namespace quillmere::conversion
