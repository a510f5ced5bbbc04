#include "conversion/FileRewrite.h"

#include "conversion/AlignedBytes.h"
#include "conversion/EInOutError.h"
#include "conversion/MergeRefused.h"
#include "conversion/SystemErrorCode.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quillmere::conversion {

namespace {

constexpr int kDiskFull = 101;
// The pieces the file is read in, and copied in where the kernel cannot copy it: a buffer small
// enough to stay in the cache and to cost few fresh pages, large enough for few calls.
constexpr std::size_t kPieceSize = 256 << 10;
constexpr const char* kAccessControlList = "system.posix_acl_access";

// The codes of a failed write. A full disk, a full quota and the process's file size limit all
// mean the same to the user; a read-only file system is a refusal to write, as a read-only file.
int WriteErrorCode(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EROFS:
        return 5;
    default:
        return ErrorCodeFromSystem(error);
    }
}

[[noreturn]] void Fail(int error, const std::string& path) {
    throw EInOutError(WriteErrorCode(error), path);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string UserName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user != nullptr ? user->pw_name : "user " + std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    const group* found = ::getgrgid(gid);
    return found != nullptr ? found->gr_name : "group " + std::to_string(gid);
}

// The value of an extended attribute of an open file; nothing when it has none of that name.
std::optional<std::string> Attribute(int fd, const char* name, const std::string& messagePath) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0 && (errno == ENODATA || errno == ENOTSUP))
            return std::nullopt;
        if (size < 0)
            Fail(errno, messagePath);
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::fgetxattr(fd, name, value.data(), value.size());
        if (read < 0 && errno == ERANGE)
            continue; // it grew in between
        if (read < 0)
            Fail(errno, messagePath);
        value.resize(static_cast<std::size_t>(read));
        return value;
    }
}

// The names of an open file's extended attributes (none where the file system has none).
std::vector<std::string> AttributeNames(int fd, const std::string& messagePath) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0 && errno == ENOTSUP)
            return {};
        if (size < 0)
            Fail(errno, messagePath);
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::flistxattr(fd, list.data(), list.size());
        if (read < 0 && errno == ERANGE)
            continue;
        if (read < 0)
            Fail(errno, messagePath);
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(read);) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
}

std::string AttributeText(const std::string& name) {
    return name == kAccessControlList ? "its access control list (ACL)"
                                      : "its extended attribute " + name;
}

// A file in the folder that nobody else can be writing: created afresh under a random name. On
// Linux it is first created without a name (O_TMPFILE) and named only once written and flushed,
// through /proc; where /proc is missing, it is named from the start.
class TemporaryFile final {
  public:
    TemporaryFile(const std::string& target, const std::string& messagePath)
        : target_(target), messagePath_(messagePath) {
#ifdef O_TMPFILE
        do {
            fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0) {
            struct stat self {};
            if (::stat(SelfPath().c_str(), &self) == 0)
                return;
            ::close(fd_); // no /proc: the file could never be given a name
            fd_ = -1;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
            // Not every file system has unnamed files; anything else is a real refusal.
            Fail(errno, messagePath_);
        }
#endif
        Create(true);
    }

    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Fail(errno, messagePath_);
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // Appends length bytes of the open file from, from its byte offset on. The kernel copies them
    // where it can, as cp does, without the bytes passing through this process's memory: fresh
    // memory for a whole large file costs more than the copy itself. A file that has become
    // shorter has changed (32).
    void CopyFrom(int from, std::uint64_t offset, std::uint64_t length) {
#ifdef __linux__
        auto in = static_cast<off_t>(offset);
        while (length > 0) {
            const ssize_t count = ::copy_file_range(from, &in, fd_, nullptr, length, 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                              errno == EINVAL || errno == ETXTBSY)) {
                break; // not between these files: read and write them below
            }
            if (count < 0)
                Fail(errno, messagePath_);
            if (count == 0)
                throw EInOutError(kSharingViolation, messagePath_);
            length -= static_cast<std::uint64_t>(count);
        }
        offset = static_cast<std::uint64_t>(in);
#endif
        if (length == 0)
            return;
        const AlignedBytes buffer = MakeAlignedBytes(kPieceSize);
        while (length > 0) {
            const ssize_t count =
                ::pread(from, buffer.get(),
                        static_cast<std::size_t>(std::min<std::uint64_t>(length, kPieceSize)),
                        static_cast<off_t>(offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Fail(errno, messagePath_);
            if (count == 0)
                throw EInOutError(kSharingViolation, messagePath_);
            Write(std::string_view(buffer.get(), static_cast<std::size_t>(count)));
            offset += static_cast<std::uint64_t>(count);
            length -= static_cast<std::uint64_t>(count);
        }
    }

    // Gives the file everything the original (open as originalFd) carries: owner, group, mode, ACL
    // and other extended attributes. Refuses with a MergeRefused naming what this process cannot
    // give it, rather than leave a file that others may read or change in other ways.
    void TakeEverythingOf(int originalFd, const struct stat& original) {
        if (::fchown(fd_, original.st_uid, original.st_gid) != 0)
            (void)!::fchown(fd_, static_cast<uid_t>(-1), original.st_gid);
        struct stat now {};
        if (::fstat(fd_, &now) != 0)
            Fail(errno, messagePath_);
        if (now.st_uid != original.st_uid)
            throw MergeRefused("its owner, " + UserName(original.st_uid) +
                                   ", cannot be kept by a new version written by " +
                                   UserName(now.st_uid),
                               messagePath_);
        if (now.st_gid != original.st_gid)
            throw MergeRefused("its group, " + GroupName(original.st_gid) +
                                   ", cannot be kept by a new version written by " +
                                   UserName(now.st_uid),
                               messagePath_);
        if (::fchmod(fd_, original.st_mode & 07777) != 0)
            Fail(errno, messagePath_);

        const std::vector<std::string> names = AttributeNames(originalFd, messagePath_);
        bool hasAccessList = false;
        for (const std::string& name : names) {
            hasAccessList = hasAccessList || name == kAccessControlList;
            const std::optional<std::string> value =
                Attribute(originalFd, name.c_str(), messagePath_);
            if (!value || Attribute(fd_, name.c_str(), messagePath_) == value)
                continue; // gone meanwhile, or given already (a security label, say)
            if (::fsetxattr(fd_, name.c_str(), value->data(), value->size(), 0) != 0)
                throw MergeRefused(AttributeText(name) + " cannot be kept", messagePath_);
        }
        // A new file takes the folder's default ACL, which the original may not have had.
        if (!hasAccessList && Attribute(fd_, kAccessControlList, messagePath_) &&
            ::fremovexattr(fd_, kAccessControlList) != 0)
            throw MergeRefused("its permissions cannot be kept (the folder gives new files an "
                               "ACL that cannot be removed)",
                               messagePath_);
    }

    void Flush() {
        if (::fsync(fd_) != 0)
            Fail(errno, messagePath_);
    }

    // Gives the file, written and flushed, the name it takes the place of. Failures name
    // messagePath.
    void RenameOver(const std::string& name, const std::string& messagePath) {
        if (name_.empty())
            Create(false); // named now, by a link to the unnamed file
        if (::close(fd_) != 0) {
            fd_ = -1;
            Fail(errno, messagePath);
        }
        fd_ = -1;
        if (::rename(name_.c_str(), name.c_str()) != 0)
            Fail(errno, messagePath);
        name_.clear();
    }

  private:
    std::string SelfPath() const {
        return "/proc/self/fd/" + std::to_string(fd_);
    }

    // A fresh random name beside the target: a new file (open) or a link to the unnamed one.
    void Create(bool open) {
        std::random_device seed;
        std::mt19937_64 random(seed() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name =
                target_ + ".quillmere-" + std::to_string(random() % 1000000000000ull);
            int result;
            if (open) {
                result = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            } else {
                result = ::linkat(AT_FDCWD, SelfPath().c_str(), AT_FDCWD, name.c_str(),
                                  AT_SYMLINK_FOLLOW);
            }
            if (result < 0 && errno == EEXIST)
                continue;
            if (result < 0)
                Fail(errno, messagePath_);
            if (open)
                fd_ = result;
            name_ = name;
            return;
        }
        Fail(EEXIST, messagePath_);
    }

    std::string target_;
    std::string messagePath_;
    int fd_ = -1;
    std::string name_; // empty while the file has none
};

// The folder of the file, opened before anything is written so that it can be flushed after each
// rename: without that, a power loss could undo a rename that was already reported.
class Folder final {
  public:
    explicit Folder(const std::string& target) : path_(FolderOf(target)) {
        do {
            fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            Fail(errno, path_);
    }
    ~Folder() { ::close(fd_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The failure to flush, naming the folder; nothing when flushed (or when the file system
    // cannot flush folders at all).
    std::optional<EInOutError> Flush() const {
        if (::fsync(fd_) == 0 || errno == EINVAL)
            return std::nullopt;
        return EInOutError(WriteErrorCode(errno), path_);
    }

  private:
    std::string path_;
    int fd_;
};

// The file a path names, links followed; the path itself when it names nothing (the open then
// fails with "not found").
std::string FollowLinks(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string WhatIsThereInstead(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? "a link to nothing" : "";
    if (S_ISDIR(info.st_mode))
        return "a folder, not a file";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO (named pipe), not a file";
    if (S_ISSOCK(info.st_mode))
        return "a socket, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "a device, not a file";
    return {};
}

std::string FileRewrite::TargetOf(const std::string& path) {
    return FollowLinks(path);
}

void FileRewrite::Open() {
    file_ = std::make_unique<ReadOnlyFile>(target_);
    // The lock comes after the reader's own check for a writer, which it would otherwise fail.
    int fd;
    do {
        fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Fail(errno, path_);
    lock_ = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        Fail(errno, path_); // EWOULDBLOCK, another merge or a writer holding it, gives 32
    // The lock, the reader and the name must be on one file: another merge may have put a new
    // version in its place between the two opens.
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) != 0 || ::stat(target_.c_str(), &named) != 0 ||
        !SameFile(locked, named) || !file_->IsUnchangedAt(target_))
        throw EInOutError(kSharingViolation, path_);
    size_ = locked.st_size > 0 ? static_cast<std::uint64_t>(locked.st_size) : 0;
}

void FileRewrite::ReadPieces(const std::function<bool(std::string_view)>& take) {
    // One buffer, reused: the file is walked, not held.
    const AlignedBytes buffer = MakeAlignedBytes(kPieceSize);
    try {
        for (bool more = true; more;) {
            std::size_t filled = 0;
            while (filled < kPieceSize) {
                const std::size_t count = file_->Read(buffer.get() + filled, kPieceSize - filled);
                if (count == 0) {
                    more = false;
                    break;
                }
                filled += count;
            }
            if (filled == 0 || !take(std::string_view(buffer.get(), filled)))
                return;
        }
    } catch (const EInOutError& error) {
        throw EInOutError(error.Code(), path_); // the reader names the target of a link
    }
}

FileRewrite::~FileRewrite() {
    ReleaseLock();
}

void FileRewrite::ReleaseLock() noexcept {
    if (lock_ >= 0)
        ::close(static_cast<int>(lock_));
    lock_ = -1;
}

std::optional<EInOutError> FileRewrite::Rewrite(std::size_t keepBefore, std::string_view inserted,
                                                std::size_t keepFrom,
                                                const std::function<void(Step)>& afterStep) {
    const auto step = [&](Step done) {
        if (afterStep)
            afterStep(done);
    };
    const int lock = static_cast<int>(lock_);
    struct stat original {};
    if (::fstat(lock, &original) != 0)
        Fail(errno, path_);
    // Root may write anything, so a read-only file stops only others; the rename alone would not
    // ask the file at all.
    if (::access(target_.c_str(), W_OK) != 0)
        Fail(errno, path_);
    const std::string backupPath = path_ + ".bak";
    if (const std::string instead = WhatIsThereInstead(target_ + ".bak");
        !instead.empty() && instead != "a link to nothing")
        throw MergeRefused(instead, backupPath);
    const Folder folder(target_);

    TemporaryFile replacement(target_, path_);
    replacement.CopyFrom(lock, 0, std::min<std::uint64_t>(keepBefore, size_));
    replacement.Write(inserted);
    if (keepFrom < size_)
        replacement.CopyFrom(lock, keepFrom, size_ - keepFrom);
    replacement.TakeEverythingOf(lock, original);
    step(Step::kTemporaryWritten);
    replacement.Flush();
    TemporaryFile backup(target_, path_);
    backup.CopyFrom(lock, 0, size_);
    backup.TakeEverythingOf(lock, original);
    backup.Flush();
    step(Step::kTemporaryFlushed);

    // The backup takes its name only on the way to a replacement that will happen.
    if (!file_->IsUnchangedAt(target_))
        throw EInOutError(kSharingViolation, path_);
    backup.RenameOver(target_ + ".bak", backupPath);
    if (const auto failure = folder.Flush())
        throw EInOutError(*failure);
    step(Step::kBackupDone);

    if (!file_->IsUnchangedAt(target_))
        throw EInOutError(kSharingViolation, path_);
    replacement.RenameOver(target_, path_);
    file_.reset();
    step(Step::kReplaced);
    return folder.Flush();
}

} // namespace quillmere::conversion
