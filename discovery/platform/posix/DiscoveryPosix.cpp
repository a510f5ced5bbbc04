/*
 * Answers the search's questions about paths and the environment with stat, readlink and getenv.
 * Failures come back as false, nothing or an empty string, never as an error. The network mounts
 * are read from the kernel's table at the first call of IsOnProbedDrive and kept for the life of
 * the process, so a share mounted later is not noticed.
 */
#include "discovery/platform/DiscoveryPlatform.h"

#include "conversion/SmallFile.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quillmere::discovery::platform {

namespace {

constexpr std::size_t kMaxMountTable = 1 << 20;

// The mount points of network file systems, from the kernel's table (octal escapes undone).
std::vector<std::string> NetworkMountPoints() {
    std::vector<std::string> points;
    const auto table = conversion::ReadSmallFile("/proc/self/mounts", kMaxMountTable).text;
    // Without a readable table the list is empty, and IsOnProbedDrive then says true for every
    // path.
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
        // The fields are device, mount point and type, parted by single spaces: "srv:/x /mnt/nas
        // nfs4 rw 0 0" gives "/mnt/nas" and "nfs4". A line with fewer than two spaces has no type
        // and is skipped before the positions are used.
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
            // The kernel writes a space in a mount point as \040, since spaces part the fields: 0
            // * 64 + 4 * 8 + 0 = 32. Undoing it lets the point match a path as programs spell it.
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
    // The colon keeps device 1, file 23 apart from device 12, file 3.
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

bool IsOnProbedDrive(const std::string& path) {
    static std::once_flag once;
    static std::vector<std::string> points;
    // call_once lets several threads ask at the same time; after it the list is only read.
    std::call_once(once, [] { points = NetworkMountPoints(); });
    // A point matches whole names only: "/mnt/nas" covers itself and "/mnt/nas/games", but not
    // "/mnt/nas2".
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
    // readlink adds no terminator and cuts a long target without saying so. A completely filled
    // buffer may hold a cut target and is refused, so 4095 bytes is the longest one given.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null.
    return value ? value : "";
}

} // namespace quillmere::discovery::platform
