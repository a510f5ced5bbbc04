#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillmere::discovery::platform {

namespace {

constexpr std::size_t kMaxEntriesLooked = 4096;
constexpr std::size_t kMaxMountTable = 1 << 20;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return fd_; }

  private:
    int fd_;
};

// The mount points of network file systems, from the kernel's table (octal escapes undone).
std::vector<std::string> NetworkMountPoints() {
    std::vector<std::string> points;
    const auto table = ReadSmallFile("/proc/self/mounts", kMaxMountTable);
    if (!table)
        return points;
    static constexpr std::string_view kNetworkTypes[] = {
        "nfs", "nfs4",       "cifs",  "smb3",        "smbfs",     "ncpfs", "afs",
        "9p",  "fuse.sshfs", "davfs", "fuse.davfs2", "glusterfs", "ceph",  "fuse.rclone"};
    std::string_view text = *table;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t first = line.find(' ');
        const std::size_t second = line.find(' ', first + 1);
        const std::size_t third = line.find(' ', second + 1);
        if (first == std::string_view::npos || second == std::string_view::npos)
            continue;
        const std::string_view type = line.substr(second + 1, third - second - 1);
        if (std::find(std::begin(kNetworkTypes), std::end(kNetworkTypes), type) ==
            std::end(kNetworkTypes))
            continue;
        const std::string_view escaped = line.substr(first + 1, second - first - 1);
        std::string point;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 3 < escaped.size()) {
                point.push_back(static_cast<char>((escaped[i + 1] - '0') * 64 +
                                                  (escaped[i + 2] - '0') * 8 +
                                                  (escaped[i + 3] - '0')));
                i += 3;
            } else {
                point.push_back(escaped[i]);
            }
        }
        points.push_back(std::move(point));
    }
    return points;
}

} // namespace

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> Identity(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

namespace {

// The sorted names in folder that keep(name, type) takes, at most limit of them, reading no more
// than kMaxEntriesLooked entries of a huge folder.
template <typename Keep>
std::vector<std::string> NamesIn(const std::string& folder, std::size_t limit, Keep keep) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return names;
    std::size_t looked = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (++looked > kMaxEntriesLooked || names.size() >= limit)
            break;
        const std::string_view name = entry->d_name;
        if (keep(name, entry->d_type))
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A link, or a file system that does not say an entry's type: the entry itself is asked.
bool TypeUnsaid(unsigned char type) {
    return type == DT_LNK || type == DT_UNKNOWN;
}

} // namespace

std::vector<std::string> FolderNames(const std::string& folder, std::size_t limit) {
    return NamesIn(folder, limit, [&folder](std::string_view name, unsigned char type) {
        if (name == "." || name == "..")
            return false;
        return type == DT_DIR || (TypeUnsaid(type) && IsFolder(folder + '/' + std::string(name)));
    });
}

std::vector<std::string> FileNames(const std::string& folder, const std::string& suffix,
                                   std::size_t limit) {
    return NamesIn(folder, limit, [&](std::string_view name, unsigned char type) {
        if (!name.ends_with(suffix))
            return false;
        struct stat info {};
        return type == DT_REG || (TypeUnsaid(type) &&
                                  ::stat((folder + '/' + std::string(name)).c_str(), &info) == 0 &&
                                  S_ISREG(info.st_mode));
    });
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Non-blocking: should the name have become a FIFO since, opening it does not wait.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxBytes)
        return std::nullopt;
    std::string content;
    // Aligned: the kernel copies into a cache-line-aligned destination several times faster on
    // some processors.
    alignas(64) char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return std::nullopt; // grew while read
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool IsOnProbedDrive(const std::string& path) {
    static std::once_flag once;
    static std::vector<std::string> points;
    std::call_once(once, [] { points = NetworkMountPoints(); });
    for (const std::string& point : points) {
        // A machine whose root is on the network has nothing else.
        if (point != "/" && path.starts_with(point) &&
            (path.size() == point.size() || path[point.size()] == '/'))
            return false;
    }
    return true;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace quillmere::discovery::platform
