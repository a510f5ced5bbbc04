/*
 * Looks for torvix.ini inside Wine prefixes by giving the Windows search a registry read from the
 * prefix's files and drives read from its folder. FindTorvixInPrefix handles one prefix, and
 * FindTorvixInLinuxHome runs it over the listed prefixes and joins the results in that order.
 */
#include "discovery/TorvixInPrefixes.h"

#include "conversion/FileSystem.h"
#include "conversion/SmallFile.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/FoundFileCollector.h"
#include "discovery/LinuxPrefixes.h"
#include "discovery/MapRegistry.h"
#include "discovery/PrefixDrives.h"
#include "discovery/PrefixSearch.h"
#include "discovery/WineRegistry.h"

#include <string_view>

namespace quillmere::discovery {

namespace {

using conversion::JoinPath;

// The keys a prefix's registry files are read for: the Uninstall entries and the drives' kinds.
bool IsWantedKey(std::string_view lowerKey) {
    // Keys are compared in lower case by their beginning. The Uninstall entries end in a
    // backslash, so only keys below Uninstall match, while software\wine\drives has none because
    // its values sit in that key itself.
    constexpr std::string_view kWanted[] = {
        "software\\microsoft\\windows\\currentversion\\uninstall\\",
        "software\\wow6432node\\microsoft\\windows\\currentversion\\uninstall\\",
        "software\\wine\\drives",
    };
    for (const std::string_view wanted : kWanted)
        if (lowerKey.starts_with(wanted))
            return true;
    return false;
}

} // namespace

std::vector<FoundTorvixIni> FindTorvixInPrefix(const std::string& prefix, Prefix prefixKind) {
    MapRegistry registry;
    for (const auto& [file, hive] :
         {std::pair{"system.reg", Hive::kMachine}, std::pair{"user.reg", Hive::kUser}}) {
        // A file that gives no text is passed over without a note, and the other one is still
        // read.
        if (const auto text =
                conversion::ReadSmallFile(JoinPath(prefix, file), kMaxRegistryFileBytes).text)
            ReadWineRegistry(*text, hive, registry, IsWantedKey);
    }
    const PrefixDrives drives(prefix, registry);
    return FindTorvixInWindows(registry, drives, prefixKind, prefix);
}

std::vector<FoundTorvixIni> FindTorvixInLinuxHome(const LinuxEnvironment& environment) {
    std::vector<FoundTorvixIni> found;
    // The games' search notes the bounds it meets; this one only follows the prefixes it lists.
    FoundFileCollector unused;
    for (const std::string& prefix : LinuxWinePrefixes(environment, unused)) {
        for (FoundTorvixIni& file : FindTorvixInPrefix(prefix, Prefix::kWine)) {
            // The limit counts over all prefixes together, as each single search has only its own.
            // Reaching it ends the whole search, so earlier prefixes win.
            if (found.size() >= kMaxTorvixFiles)
                return found;
            found.push_back(std::move(file));
        }
    }
    return found;
}

} // namespace quillmere::discovery
