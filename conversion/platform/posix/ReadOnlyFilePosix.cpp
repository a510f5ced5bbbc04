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

[[noreturn]] void ThrowErrno(int error) {
    throw EInOutError(ErrorCodeFromSystem(error));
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

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(-1) {
    // O_NONBLOCK: should the path have turned into a FIFO since it was checked, the open must not
    // wait for a writer. The type is checked right after, on what was actually opened.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno(errno);

    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowErrno(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        ThrowErrno(S_ISDIR(info.st_mode) ? EACCES : EINVAL);
    }
    if (HeldForWritingByAnother(fd)) {
        ::close(fd);
        throw EInOutError(kSharingViolation);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    handle_ = fd;
    open_ = true;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (open_)
        ::close(static_cast<int>(handle_));
}

std::size_t ReadOnlyFile::Read(char* buffer, std::size_t capacity) {
    if (!open_)
        return 0;
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, capacity);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            ThrowErrno(errno);
    }
}

void ReadOnlyFile::Close() {
    if (!open_)
        return;
    open_ = false;
    if (::close(static_cast<int>(handle_)) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

} // namespace quillmere::conversion
