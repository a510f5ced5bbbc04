#include "conversion/FileRewrite.h"

#include "conversion/EInOutError.h"
#include "conversion/ReadWhole.h"
#include "conversion/SystemErrorCode.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere::conversion {

namespace {

constexpr int kDiskFull = 101;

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

// A file in the folder that nobody else can be writing: created afresh under a random name. On
// Linux it is first created without a name (O_TMPFILE) and named only once written and flushed.
class TemporaryFile final {
  public:
    TemporaryFile(const std::string& target, const std::string& messagePath)
        : target_(target), messagePath_(messagePath) {
#ifdef O_TMPFILE
        do {
            fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0)
            return;
        // Not every file system has unnamed files; anything else is a real refusal.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            Fail(errno, messagePath_);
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

    // The permissions, owner and group of the file it is to replace; the owner only where the
    // process may give it (root may, others may keep their own).
    void TakeOwnershipOf(const struct stat& original) {
        if (::fchown(fd_, original.st_uid, original.st_gid) != 0)
            (void)!::fchown(fd_, static_cast<uid_t>(-1), original.st_gid);
        if (::fchmod(fd_, original.st_mode & 07777) != 0)
            Fail(errno, messagePath_);
    }

    void Flush() {
        if (::fsync(fd_) != 0)
            Fail(errno, messagePath_);
    }

    // Gives the file, written and flushed, the name it takes the place of.
    void RenameOver(const std::string& name) {
        if (name_.empty())
            Create(false); // named now, by a link to the unnamed file
        if (::close(fd_) != 0) {
            fd_ = -1;
            Fail(errno, messagePath_);
        }
        fd_ = -1;
        if (::rename(name_.c_str(), name.c_str()) != 0)
            Fail(errno, messagePath_);
        name_.clear();
    }

  private:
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
                const std::string self = "/proc/self/fd/" + std::to_string(fd_);
                result =
                    ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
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

void FlushFolder(const std::string& path, const std::string& messagePath) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(errno, messagePath);
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot
    const int error = errno;
    ::close(fd);
    if (!flushed)
        Fail(error, messagePath);
}

// The file a path names, links followed; the path itself when it names nothing (the open then
// fails with "not found").
std::string FollowLinks(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

} // namespace

FileRewrite::FileRewrite(const std::string& path) : path_(path), target_(FollowLinks(path)) {
    file_ = std::make_unique<ReadOnlyFile>(target_);
    struct stat info {};
    const bool sized = ::stat(target_.c_str(), &info) == 0 && info.st_size > 0;
    bytes_ = ReadWhole(*file_, sized ? static_cast<std::size_t>(info.st_size) : 0);
}

FileRewrite::~FileRewrite() = default;

void FileRewrite::Replace(std::string_view bytes, const std::function<void(Step)>& afterStep) {
    const auto step = [&](Step done) {
        if (afterStep)
            afterStep(done);
    };
    struct stat original {};
    if (::stat(target_.c_str(), &original) != 0)
        Fail(errno, path_);
    // Root may write anything, so a read-only file stops only others; the rename alone would not
    // ask the file at all.
    if (::access(target_.c_str(), W_OK) != 0)
        Fail(errno, path_);

    TemporaryFile replacement(target_, path_);
    replacement.Write(bytes);
    replacement.TakeOwnershipOf(original);
    step(Step::kTemporaryWritten);
    replacement.Flush();
    step(Step::kTemporaryFlushed);

    {
        TemporaryFile backup(target_, path_);
        backup.Write(bytes_);
        backup.TakeOwnershipOf(original);
        backup.Flush();
        backup.RenameOver(target_ + ".bak");
    }
    step(Step::kBackupDone);

    if (!file_->IsUnchangedAt(target_))
        throw EInOutError(kSharingViolation, path_);
    replacement.RenameOver(target_);
    file_.reset();
    step(Step::kReplaced);
    FlushFolder(target_, path_);
}

} // namespace quillmere::conversion
