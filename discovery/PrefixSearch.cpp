/*
 * Searches one Wine or Proton prefix by loading its two registry files into a MapRegistry and
 * running the Windows search over that registry and the prefix's drive letters. The hive comes
 * from the file, system.reg for the machine and user.reg for the user. A file that gives no text
 * adds no values, and the search still runs.
 */
#include "discovery/PrefixSearch.h"

#include "conversion/SmallFile.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/GameFinder.h"
#include "discovery/GamePlaces.h"
#include "discovery/MapRegistry.h"
#include "discovery/PrefixDrives.h"
#include "discovery/WineRegistry.h"

namespace quillmere::discovery {

void FindInPrefixInto(FoundFileCollector& found, const std::string& prefix, Prefix prefixKind) {
    MapRegistry registry;
    for (const auto& [file, hive] :
         {std::pair{"system.reg", Hive::kMachine}, std::pair{"user.reg", Hive::kUser}}) {
        const std::string path = conversion::JoinPath(prefix, file);
        const conversion::SmallFile text = conversion::ReadSmallFile(path, kMaxRegistryFileBytes);
        if (text.tooLarge)
            found.Note(path + ": larger than 64 MiB, not read.");
        if (text.text)
            ReadWineRegistry(*text.text, hive, registry, IsWantedRegistryKey);
    }
    const PrefixDrives drives(prefix, registry);
    found.Within(prefixKind, prefix);
    FindInWindowsInto(found, registry, drives, {});
    // Ends the prefix's scope, so that what a caller adds to the same collector afterwards does
    // not carry this prefix.
    found.Within(Prefix::kNone, {});
}

std::vector<FoundFile> FindInPrefix(const std::string& prefix, Prefix prefixKind) {
    FoundFileCollector found;
    FindInPrefixInto(found, prefix, prefixKind);
    return found.TakeFiles();
}

} // namespace quillmere::discovery
