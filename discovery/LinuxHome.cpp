/*
 * Gathers the games' files below a Linux home into one collector: the native ports' folders first,
 * then the Steam libraries, the Proton prefixes in those libraries, and last the Wine prefixes.
 * The library list is worked out once and used twice, for the games' own folders and for the
 * prefixes beside them. Each step adds to the same collector, so its files and notes are taken
 * only when the last step is done.
 */
#include "discovery/LinuxHome.h"

#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/GamePlaces.h"
#include "discovery/LinuxPrefixes.h"
#include "discovery/LookedAtPath.h"
#include "discovery/PrefixSearch.h"
#include "discovery/SteamLibraries.h"
#include "discovery/platform/DiscoveryPlatform.h"

namespace quillmere::discovery {

using conversion::JoinPath;

std::vector<FoundFile> FindInLinuxHome(const LinuxEnvironment& environment,
                                       std::vector<std::string>* notes) {
    FoundFileCollector found;
    const std::string& home = environment.home;
    if (!home.empty()) {
        for (const HomeFolder& port : kNativePortFolders) {
            const std::string folder = JoinPath(home, port.folder);
            if (port.game == Game::kQ3)
                found.GameFolder(port.game, folder, Place::kNativePort);
            else
                found.UnrealSystem(port.game, folder, Place::kNativePort);
        }
    }

    std::vector<std::string> roots;
    // This root does not depend on the home folder, so it is searched even when home is empty.
    if (!environment.xdgDataHome.empty())
        roots.push_back(JoinPath(environment.xdgDataHome, "Steam"));
    if (!home.empty())
        for (const std::string_view root : kSteamHomeRoots)
            roots.push_back(JoinPath(home, root));
    const std::vector<std::string> libraries = SteamLibraries(
        roots,
        [](const std::string& written) -> std::optional<std::string> {
            // A library list on Linux already names host paths, so a path is passed on as written
            // or dropped, with no translation.
            if (IsLookedAt(written))
                return written;
            return std::nullopt;
        },
        found);
    FindInSteamLibraries(libraries, found);

    // The games' Proton prefixes.
    for (const std::string& library : libraries) {
        const auto steamApps = SteamAppsOf(library);
        if (!steamApps)
            continue;
        const std::string compatdata = JoinPath(*steamApps, "compatdata");
        std::vector<std::string_view> appIds;
        for (const SteamGame& steam : kSteamGames)
            appIds.push_back(steam.appId);
        appIds.push_back(kTeamArenaAppId);
        for (const std::string_view appId : appIds) {
            // For Quake III this is compatdata/2200/pfx below the library's steamapps folder.
            // Proton creates it when the game is first run, so it is often missing.
            const std::string prefix = JoinPath(JoinPath(compatdata, appId), "pfx");
            if (platform::IsFolder(prefix))
                FindInPrefixInto(found, prefix, Prefix::kProton);
        }
    }
    for (const std::string& prefix : LinuxWinePrefixes(environment, found))
        FindInPrefixInto(found, prefix, Prefix::kWine);
    // This assignment replaces whatever the caller's list held before.
    if (notes)
        *notes = found.TakeNotes();
    return found.TakeFiles();
}

} // namespace quillmere::discovery
