#include "discovery/PrefixDrives.h"

#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/GamePlaces.h"
#include "discovery/LookedAtPath.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>
#include <vector>

namespace quillmere::discovery {

using conversion::JoinPath;

namespace {

// An absolute path with its "." and ".." names taken out by the text alone, links not followed
// (the way a dosdevices link's relative target reads from its folder).
std::string LexicallyNormal(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string normal;
    for (const std::string_view name : names) {
        normal += '/';
        normal += name;
    }
    return normal.empty() ? "/" : normal;
}

} // namespace

PrefixDrives::PrefixDrives(std::string prefix, const Registry& registry)
    : prefix_(std::move(prefix)), registry_(registry) {}

std::optional<std::string> PrefixDrives::DriveFolder(char drive) const {
    const std::string letter = std::string(1, drive) + ':';
    for (const std::string& type : registry_.Strings(Hive::kMachine, kWineDrivesKey, letter)) {
        const std::string lower = conversion::LoweredAscii(type);
        if (lower == "cdrom" || lower == "floppy" || lower == "network")
            return std::nullopt;
    }
    const std::string devices = JoinPath(prefix_, "dosdevices");
    const std::string link = JoinPath(devices, letter);
    // Where the link leads is read without following it, and is the drive's folder as the user
    // knows it (drive_c, /mnt/games): a dead network mount is not touched, and the paths found
    // read the way the user would write them.
    if (const auto target = platform::LinkTarget(link)) {
        const std::string folder =
            LexicallyNormal(target->starts_with('/') ? *target : JoinPath(devices, *target));
        if (platform::IsOnProbedDrive(folder) && platform::IsFolder(folder))
            return folder;
        return std::nullopt;
    }
    if (platform::IsFolder(link))
        return link;
    const std::string driveC = JoinPath(prefix_, "drive_c");
    if (drive == 'c' && platform::IsFolder(driveC))
        return driveC;
    return std::nullopt;
}

std::optional<std::string> PrefixDrives::HostFolder(std::string_view windowsPath) const {
    const auto parsed = ParseWindowsPath(windowsPath);
    if (!parsed)
        return std::nullopt;
    const auto drive = DriveFolder(parsed->drive);
    if (!drive)
        return std::nullopt;
    std::string folder = *drive;
    for (const std::string& name : parsed->names) {
        auto next = SubfolderIgnoringCase(folder, name);
        if (!next)
            return std::nullopt;
        folder = std::move(*next);
        // Z: is the host's root, "/", to which a join adds a second slash: the paths found should
        // read as the user writes them.
        if (folder.starts_with("//"))
            folder.erase(0, 1);
    }
    return folder;
}

std::vector<std::string> PrefixDrives::FixedDrives() const {
    std::vector<std::string> drives;
    // Z: is the whole host's root in a Wine prefix: no installer puts a game there.
    for (char drive = 'a'; drive < 'z'; ++drive)
        if (DriveFolder(drive))
            drives.push_back(std::string(1, static_cast<char>(drive - 'a' + 'A')) + ':');
    return drives;
}

} // namespace quillmere::discovery
