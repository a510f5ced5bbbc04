#include "conversion/ReadOnlyFile.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere::conversion {

namespace {

[[noreturn]] void Fail(int code, const std::string& path) {
    throw EInOutError(code, path);
}

[[noreturn]] void FailWithErrno(int error, const std::string& path) {
    Fail(ErrorCodeFromSystem(error), path);
}

// POSIX has no share modes; the nearest thing to "another program holds the file open for
// writing" is an exclusive lock that program took on it, as a whole-file flock or a record lock.
bool HeldForWritingByAnother(int fd) {
    if (flock(fd, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(fd, LOCK_UN);

    struct flock query {};
    query.l_type = F_RDLCK;
    query.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
    // Open-file-description locks also see a write lock this very process holds elsewhere.
    if (fcntl(fd, F_OFD_GETLK, &query) == 0)
        return query.l_type != F_UNLCK;
#endif
    if (fcntl(fd, F_GETLK, &query) == 0)
        return query.l_type != F_UNLCK;
    return false;
}

enum Field {
    kDevice,
    kInode,
    kSize,
    kModifiedSeconds,
    kModifiedNanoseconds,
    kChangedSeconds,
    kChangedNanoseconds,
    kLinks
};

std::array<std::int64_t, 8> Version(const struct stat& info) {
    std::array<std::int64_t, 8> version{};
    version[kDevice] = static_cast<std::int64_t>(info.st_dev);
    version[kInode] = static_cast<std::int64_t>(info.st_ino);
    version[kSize] = static_cast<std::int64_t>(info.st_size);
    version[kModifiedSeconds] = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    version[kModifiedNanoseconds] = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    version[kChangedSeconds] = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    version[kChangedNanoseconds] = static_cast<std::int64_t>(info.st_ctim.tv_nsec);
    version[kLinks] = static_cast<std::int64_t>(info.st_nlink);
    return version;
}

// Whether the bytes may differ from those of the version opened. Writing moves the modification
// and the change time (the latter cannot be set back by the writer); renaming or deleting the
// file moves only the change time, together with the link count (which a deleted file may show
// dropped to 0 before its change time moves), and leaves the bytes alone.
bool ContentMayHaveChanged(const std::array<std::int64_t, 8>& opened,
                           const std::array<std::int64_t, 8>& now) {
    for (const Field field : {kDevice, kInode, kSize, kModifiedSeconds, kModifiedNanoseconds}) {
        if (opened[field] != now[field])
            return true;
    }
    const bool changeTimeMoved = opened[kChangedSeconds] != now[kChangedSeconds] ||
                                 opened[kChangedNanoseconds] != now[kChangedNanoseconds];
    // A deleted file (no link left) may show the drop of its last link before the change time
    // that goes with it.
    return changeTimeMoved && opened[kLinks] == now[kLinks] && now[kLinks] > 0;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(-1), path_(path) {
    // O_NONBLOCK: should the path have turned into a FIFO since it was checked, the open must not
    // wait for a writer. The type is checked right after, on what was actually opened.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        FailWithErrno(errno, path_);

    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        FailWithErrno(error, path_);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        FailWithErrno(S_ISDIR(info.st_mode) ? EACCES : EINVAL, path_);
    }
    if (HeldForWritingByAnother(fd)) {
        ::close(fd);
        Fail(kSharingViolation, path_);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    handle_ = fd;
    open_ = true;
    opened_ = Version(info);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (open_)
        ::close(static_cast<int>(handle_));
}

std::size_t ReadOnlyFile::Read(char* buffer, std::size_t capacity) {
    if (!open_)
        return 0;
    const int fd = static_cast<int>(handle_);
    ssize_t count;
    do {
        count = ::read(fd, buffer, capacity);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        FailWithErrno(errno, path_);

    // Checked after the read, so that the bytes just read, and all before them, were read while
    // the file was still the version opened.
    struct stat info {};
    if (fstat(fd, &info) != 0)
        FailWithErrno(errno, path_);
    if (ContentMayHaveChanged(opened_, Version(info)))
        Fail(kSharingViolation, path_);
    return static_cast<std::size_t>(count);
}

bool ReadOnlyFile::IsUnchangedAt(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return !ContentMayHaveChanged(opened_, Version(info));
}

void ReadOnlyFile::Close() {
    if (!open_)
        return;
    open_ = false;
    if (::close(static_cast<int>(handle_)) != 0 && errno != EINTR)
        FailWithErrno(errno, path_);
}

} // namespace quillmere::conversion
