/*
 * Finds torvix.ini through a registry and a set of drives, which may be those of a Wine prefix.
 * The Collector takes candidate folders, keeps the files that exist and drops repeats, stamping
 * each with the prefix it was made for. Uninstall entries are searched before the Program Files
 * folders, so a file reachable both ways is listed as a registry find.
 */
#include "discovery/TorvixIniFinder.h"

#include "conversion/FileSystem.h"
#include "conversion/FolderListing.h"
#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <set>
#include <string_view>

namespace quillmere::discovery {

namespace {

using conversion::JoinPath;

constexpr std::string_view kTorvixIni = "torvix.ini";
constexpr std::string_view kTorvix = "torvix";
constexpr std::string_view kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kProgramFilesFolders[] = {"Program Files", "Program Files (x86)"};
constexpr std::size_t kMaxUninstallEntries = 1024;
constexpr std::size_t kMaxProgramFolders = 1024;

// The size is checked first because a shorter name cannot match; "Torvix Server 2" passes and
// "Tor" does not.
bool BeginsWithTorvix(std::string_view name) {
    return name.size() >= kTorvix.size() &&
           conversion::EqualsIgnoringAsciiCase(name.substr(0, kTorvix.size()), kTorvix);
}

// The files found so far, each once (by identity), in the order found.
class Collector {
  public:
    Collector(Prefix kind, std::string prefix) : kind_(kind), prefix_(std::move(prefix)) {}

    // torvix.ini in a folder on the host, in any letter case.
    void InFolder(const std::string& folder, Place place) {
        // Once the list is full, further folders cost no disk access, so the loops in
        // FindTorvixInWindows need no limit check of their own.
        if (files_.size() >= kMaxTorvixFiles || !platform::IsFolder(folder))
            return;
        const auto found =
            conversion::FindIgnoringCase(folder, kTorvixIni, conversion::EntryKind::kFile);
        if (!found)
            return;
        const std::string& path = *found;
        const auto identity = platform::Identity(path);
        // A file whose identity cannot be read is left out, because it could not be told apart
        // from one already listed.
        if (identity && seen_.insert(*identity).second)
            files_.push_back({path, place, kind_, prefix_});
    }

    // Moves the list out, so it is the last call made on a Collector.
    std::vector<FoundTorvixIni> Take() { return std::move(files_); }

  private:
    Prefix kind_;
    std::string prefix_;
    std::vector<FoundTorvixIni> files_;
    std::set<std::string> seen_;
};

} // namespace

// A file found outside a prefix gets the place alone, with nothing added.
std::string WhereText(const FoundTorvixIni& file) {
    std::string text = file.place == Place::kRegistry ? "uninstall entry" : "Program Files";
    if (file.prefixKind == Prefix::kWine)
        text += " in Wine prefix " + file.prefix;
    else if (file.prefixKind == Prefix::kProton)
        text += " in Proton prefix " + file.prefix;
    return text;
}

std::vector<FoundTorvixIni> FindTorvixInWindows(const Registry& registry,
                                                const WindowsDrives& drives, Prefix prefixKind,
                                                const std::string& prefix) {
    Collector found(prefixKind, prefix);
    for (const Hive hive : {Hive::kMachine, Hive::kUser}) {
        std::vector<std::string> entries = registry.SubKeys(hive, kUninstall);
        // The limit applies to each hive separately, so a crowded machine hive does not use up the
        // user's share.
        if (entries.size() > kMaxUninstallEntries)
            entries.resize(kMaxUninstallEntries);
        for (const std::string& entry : entries) {
            const std::string key = std::string(kUninstall) + "\\" + entry;
            bool isTorvix = false;
            // Strings gives the texts of both registry views, so an entry may have two display
            // names; one that matches is enough.
            for (const std::string& name : registry.Strings(hive, key, "DisplayName"))
                isTorvix = isTorvix || BeginsWithTorvix(name);
            if (!isTorvix)
                continue;
            // Both views may also name a location, and each is tried. One that leads to no folder
            // on the host is skipped.
            for (const std::string& location : registry.Strings(hive, key, "InstallLocation"))
                if (const auto folder = drives.HostFolder(location))
                    found.InFolder(*folder, Place::kRegistry);
        }
    }
    for (const std::string& drive : drives.FixedDrives()) {
        for (const char* programFiles : kProgramFilesFolders) {
            // A drive is a letter and a colon, so "C:" gives C:\Program Files, which HostFolder
            // then maps to the host.
            const auto folder = drives.HostFolder(drive + "\\" + programFiles);
            if (!folder)
                continue;
            const conversion::FolderListing torvix = conversion::ListFolder(
                *folder, conversion::EntryKind::kFolder, kMaxProgramFolders, BeginsWithTorvix);
            for (const std::string& name : torvix.names)
                found.InFolder(JoinPath(*folder, name), Place::kDefaultFolder);
        }
    }
    return found.Take();
}

} // namespace quillmere::discovery
