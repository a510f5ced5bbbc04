/*
 * Turns the environment and the Wine managers' folders into the list of prefixes to search.
 * Candidates are gathered first, unchecked: $WINEPREFIX, ~/.wine, the managers' folders, then the
 * prefixes named by Lutris's game files. One loop afterwards drops those that are no prefix or
 * were already taken, and stops at kMaxPrefixes. The order of gathering therefore decides which
 * prefixes are kept when there are too many. Listings cut short and game files too large to read
 * are noted into the collector.
 */
#include "discovery/LinuxPrefixes.h"

#include "conversion/FileSystem.h"
#include "conversion/FolderListing.h"
#include "conversion/SmallFile.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/LookedAtPath.h"
#include "discovery/LutrisGameConfig.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <set>

namespace quillmere::discovery {

namespace {

using conversion::JoinPath;

// With 64 and "folders" the text reads "/home/u/Games: only the first 64 folders, in name order,
// were looked at."
std::string CutNote(const std::string& folder, std::size_t limit, std::string_view what) {
    return folder + ": only the first " + std::to_string(limit) + ' ' + std::string(what) +
           ", in name order, were looked at.";
}

// The prefixes that Lutris's game files (games/*.yml) name, for games installed outside ~/Games:
// in its folder in the configuration home (older versions, and newer ones while it is there), in
// the data home (newer versions) and in its Flatpak's own two.
std::vector<std::string> LutrisPrefixes(const std::string& home, const std::string& configHome,
                                        const std::string& dataHome, FoundFileCollector& found) {
    std::vector<std::string> prefixes;
    for (const std::string& folder :
         {JoinPath(configHome, "lutris/games"), JoinPath(dataHome, "lutris/games"),
          JoinPath(home, ".var/app/net.lutris.Lutris/config/lutris/games"),
          JoinPath(home, ".var/app/net.lutris.Lutris/data/lutris/games")}) {
        if (!platform::IsFolder(folder))
            continue;
        // The bound holds for each folder on its own, so the four folders together can give up to
        // 4 * 128 = 512 game files.
        const conversion::FolderListing games =
            conversion::ListFolder(folder, conversion::EntryKind::kFile, kMaxLutrisGames,
                                   [](std::string_view name) { return name.ends_with(".yml"); });
        if (games.cut)
            found.Note(CutNote(folder, kMaxLutrisGames, "game files"));
        for (const std::string& name : games.names) {
            const std::string path = JoinPath(folder, name);
            const conversion::SmallFile text = conversion::ReadSmallFile(path, kMaxLutrisFileBytes);
            if (text.tooLarge)
                found.Note(path + ": larger than 64 KiB, not read.");
            // A file that gave no text or names no prefix is passed over without a note, and the
            // remaining files are still read.
            if (text.text)
                if (auto prefix = LutrisGamePrefix(*text.text))
                    prefixes.push_back(std::move(*prefix));
        }
    }
    return prefixes;
}

} // namespace

std::vector<std::string> LinuxWinePrefixes(const LinuxEnvironment& environment,
                                           FoundFileCollector& found) {
    const std::string& home = environment.home;
    std::vector<std::string> candidates;
    if (!environment.winePrefix.empty())
        candidates.push_back(environment.winePrefix);
    // Without a home folder $WINEPREFIX is the only candidate, even when the XDG variables are
    // set.
    if (!home.empty()) {
        candidates.push_back(JoinPath(home, ".wine"));
        const std::string dataHome = environment.xdgDataHome.empty()
                                         ? JoinPath(home, ".local/share")
                                         : environment.xdgDataHome;
        const std::string configHome = environment.xdgConfigHome.empty()
                                           ? JoinPath(home, ".config")
                                           : environment.xdgConfigHome;
        for (const std::string& managed :
             {JoinPath(home, "Games"), JoinPath(dataHome, "bottles/bottles"),
              JoinPath(home, ".var/app/com.usebottles.bottles/data/bottles/bottles"),
              JoinPath(home, ".PlayOnLinux/wineprefix")}) {
            if (!platform::IsFolder(managed))
                continue;
            // The names are not yet known to be prefixes, since ~/Games may hold ordinary folders
            // too; the loop at the end sorts them out. As up to 64 come from each managed folder,
            // there can be far more candidates than prefixes returned.
            const conversion::FolderListing names =
                conversion::ListFolder(managed, conversion::EntryKind::kFolder, kMaxPrefixes);
            if (names.cut)
                found.Note(CutNote(managed, kMaxPrefixes, "folders"));
            for (const std::string& name : names.names)
                candidates.push_back(JoinPath(managed, name));
        }
        for (std::string& prefix : LutrisPrefixes(home, configHome, dataHome, found))
            candidates.push_back(std::move(prefix));
    }
    std::vector<std::string> prefixes;
    std::set<std::string> seen;
    for (const std::string& candidate : candidates) {
        // A prefix has its registry, or at least its C: drive.
        if (!IsLookedAt(candidate) ||
            (!conversion::IsExistingFile(JoinPath(candidate, "system.reg")) &&
             !platform::IsFolder(JoinPath(candidate, "drive_c"))))
            continue;
        // Two paths can lead to one folder, for example when ~/.wine is a link into ~/Games, so
        // folders are compared by identity and not by their text. The path met first is the one
        // kept, and a folder whose identity cannot be had is skipped.
        const auto identity = platform::Identity(candidate);
        if (!identity || seen.contains(*identity))
            continue;
        // Tested after the checks above, so the note appears only when a further distinct prefix
        // is really left out: 64 prefixes give no note, a 65th does.
        if (prefixes.size() >= kMaxPrefixes) {
            found.Note("only the first " + std::to_string(kMaxPrefixes) +
                       " Wine prefixes were looked in.");
            break;
        }
        seen.insert(*identity);
        prefixes.push_back(candidate);
    }
    return prefixes;
}

} // namespace quillmere::discovery
