#include "discovery/PrefixDrives.h"

#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/MapRegistry.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>
#include <filesystem>

namespace quillmere::discovery {

using conversion::JoinPath;

PrefixDrives::PrefixDrives(std::string prefix, const Registry& registry)
    : prefix_(std::move(prefix)), registry_(registry) {}

std::optional<std::string> PrefixDrives::DriveFolder(char drive) const {
    const std::string letter = std::string(1, drive) + ':';
    for (const std::string& type :
         registry_.Strings(Hive::kMachine, "Software\\Wine\\Drives", letter)) {
        const std::string lower = LowerAscii(type);
        if (lower == "cdrom" || lower == "floppy" || lower == "network")
            return std::nullopt;
    }
    const std::string devices = JoinPath(prefix_, "dosdevices");
    const std::string link = JoinPath(devices, letter);
    // Where the link leads is read without following it, and is the drive's folder as the user
    // knows it (drive_c, /mnt/games): a dead network mount is not touched, and the paths found
    // read the way the user would write them.
    if (const auto target = platform::LinkTarget(link)) {
        std::string folder =
            target->starts_with('/')
                ? *target
                : std::filesystem::path(JoinPath(devices, *target)).lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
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
    auto folder = DriveFolder(parsed->drive);
    if (!folder)
        return std::nullopt;
    for (const std::string& name : parsed->names) {
        std::string next = JoinPath(*folder, name);
        if (!platform::IsFolder(next)) {
            const std::vector<std::string> names = platform::FolderNames(*folder, 4096);
            const auto match = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
                return conversion::EqualsIgnoringAsciiCase(n, name);
            });
            if (match == names.end())
                return std::nullopt;
            next = JoinPath(*folder, *match);
        }
        folder = std::move(next);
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
