#include "conversion/ReadOnlyFile.h"
#include "tests/conversion/ReadOnlyFileProbe.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(ErrorCodeFromSystem, MapsErrnoOntoTheMessageCodes) {
    const std::pair<int, int> cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3}, {EMFILE, 4},      {ENFILE, 4},
        {EACCES, 5}, {EPERM, 5},   {EWOULDBLOCK, 32}, {EIO, EIO}, {ENOSPC, ENOSPC},
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(ErrorCodeFromSystem(error), code) << "errno " << error;
}

} // namespace
} // namespace quillmere::conversion
