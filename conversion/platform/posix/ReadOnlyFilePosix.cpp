#include "conversion/ReadOnlyFile.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#endif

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

bool ChangeTimeMoved(const std::array<std::int64_t, 8>& opened,
                     const std::array<std::int64_t, 8>& now) {
    return opened[kChangedSeconds] != now[kChangedSeconds] ||
           opened[kChangedNanoseconds] != now[kChangedNanoseconds];
}

// Whether the file status alone shows that the bytes may differ from those of the version opened:
// another file, another size or another modification time. Every write moves the modification
// time, unless the writer puts it back afterwards; the change time, which nobody can set back,
// then tells, but it also moves for what leaves the bytes alone: a rename, chmod, chown, a new
// access time, an extended attribute, a hard link made or removed, a copy-up on an overlay mount.
bool StatusShowsAChange(const std::array<std::int64_t, 8>& opened,
                        const std::array<std::int64_t, 8>& now) {
    for (const Field field : {kDevice, kInode, kSize, kModifiedSeconds, kModifiedNanoseconds})
        if (opened[field] != now[field])
            return true;
    return false;
}

// The rule where no reports of writes come: a change time that moved counts as a change, unless
// the link count moved with it (a hard link made or removed, the file deleted or replaced by a
// rename: a deleted file may show its link count at 0 before its change time moves).
bool ChangeTimeAloneShowsAChange(const std::array<std::int64_t, 8>& opened,
                                 const std::array<std::int64_t, 8>& now) {
    return ChangeTimeMoved(opened, now) && opened[kLinks] == now[kLinks] && now[kLinks] > 0;
}

#ifdef __linux__
// File systems on which another machine may write the file: its writes reach no watch here.
bool OtherMachinesMayWrite(int fd) {
    struct statfs info {};
    if (fstatfs(fd, &info) != 0)
        return true;
    switch (static_cast<unsigned long>(info.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC:
    case V9FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case AFS_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case 0x01161970UL: // GFS2, a file system shared by a cluster
    case 0x7461636FUL: // OCFS2, the same
        return true;
    default:
        return false;
    }
}

// An inotify descriptor that reports every write to the open file and every change of its size
// (IN_MODIFY: write, truncate, fallocate, copy_file_range, through any name or descriptor, but not
// chmod, chown, renames, links or times), or -1 where none can be had. The watch is set on the
// open file itself, through /proc, not on a name that may lead elsewhere by now.
int WatchForWrites(int fd) {
    if (OtherMachinesMayWrite(fd))
        return -1;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (inotify_add_watch(watch, self.c_str(), IN_MODIFY) < 0) {
        ::close(watch);
        return -1;
    }
    return watch;
}

enum class Writes { kNone, kSeen, kNoLongerWatched };

// What the watch has reported since it was set; it is emptied on the way.
Writes ReportedWrites(int watch) {
    alignas(inotify_event) char events[4096];
    Writes writes = Writes::kNone;
    for (;;) {
        const ssize_t count = ::read(watch, events, sizeof events);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return writes; // EAGAIN: nothing more
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if ((event->mask & (IN_MODIFY | IN_Q_OVERFLOW)) != 0)
                return Writes::kSeen; // a lost event may have been a write
            if ((event->mask & IN_IGNORED) != 0)
                writes = Writes::kNoLongerWatched;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
#endif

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

#ifdef __linux__
    // Watched before the version is taken, so that every write after it is reported.
    writeWatch_ = WatchForWrites(fd);
    if (writeWatch_ >= 0 && fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(static_cast<int>(writeWatch_));
        ::close(fd);
        FailWithErrno(error, path_);
    }
#endif
    handle_ = fd;
    open_ = true;
    opened_ = Version(info);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (writeWatch_ >= 0)
        ::close(static_cast<int>(writeWatch_));
    if (open_)
        ::close(static_cast<int>(handle_));
}

bool ReadOnlyFile::ContentMayHaveChanged(const std::array<std::int64_t, 8>& now) const {
    if (StatusShowsAChange(opened_, now))
        return true;
    if (!ChangeTimeMoved(opened_, now))
        return false;
#ifdef __linux__
    // Only the change time moved: the watch tells whether a write came with it. Every write
    // reports itself before it returns, so a write whose bytes this read may hold has been
    // reported by now, or has moved the modification time, which the check above saw.
    // A write once reported stays reported: the report has been taken from the watch.
    if (writeReported_)
        return true;
    if (writeWatch_ >= 0) {
        const Writes writes = ReportedWrites(static_cast<int>(writeWatch_));
        if (writes == Writes::kSeen) {
            writeReported_ = true;
            return true;
        }
        if (writes == Writes::kNone)
            return false;
        ::close(static_cast<int>(writeWatch_));
        writeWatch_ = -1;
    }
#endif
    return ChangeTimeAloneShowsAChange(opened_, now);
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
    if (ContentMayHaveChanged(Version(info)))
        Fail(kSharingViolation, path_);
    return static_cast<std::size_t>(count);
}

bool ReadOnlyFile::IsUnchangedAt(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return !ContentMayHaveChanged(Version(info));
}

void ReadOnlyFile::Close() {
    if (writeWatch_ >= 0) {
        ::close(static_cast<int>(writeWatch_));
        writeWatch_ = -1;
    }
    if (!open_)
        return;
    open_ = false;
    if (::close(static_cast<int>(handle_)) != 0 && errno != EINTR)
        FailWithErrno(errno, path_);
}

} // namespace quillmere::conversion
