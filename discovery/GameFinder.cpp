/*
 * Searches a Windows installation for the games' settings files, working from registry entries,
 * user folders, Steam, GOG and default install folders. Registry and drives come in as parameters,
 * and Windows paths are turned into host folders before they are looked in. The finds go into one
 * FoundFileCollector, which lists a file only where it was first met, so the order of the steps
 * decides which place is reported.
 */
#include "discovery/GameFinder.h"

#include "discovery/GamePlaces.h"
#include "discovery/SteamLibraries.h"
#include "discovery/VirtualStore.h"

namespace quillmere::discovery {

namespace {

// Applies to each hive separately, so up to 512 GOG entries can be looked at.
constexpr std::size_t kMaxGogGames = 256;

} // namespace

// Adds to the caller's collector, so several searches can share one list, its limits and its
// duplicate check. The prefix has to be set with Within beforehand, as it is not set here.
void FindInWindowsInto(FoundFileCollector& found, const Registry& registry,
                       const WindowsDrives& drives, const UserFolders& user) {
    const std::vector<std::string> localAppData = LocalAppDataFolders(registry, user.localAppData);
    // Looks in the VirtualStore copies of a folder before the folder itself, so a redirected file
    // is listed ahead of the one in the install folder. A path that has no host folder is skipped.
    const auto gameFolder = [&](Game game, const std::string& windowsFolder, Place place) {
        for (const std::string& local : localAppData)
            if (const auto store = VirtualStoreFolder(windowsFolder, local))
                if (const auto host = drives.HostFolder(*store))
                    found.GameFolder(game, *host, Place::kVirtualStore);
        if (const auto host = drives.HostFolder(windowsFolder))
            found.GameFolder(game, *host, place);
    };

    // 1. The games' install keys and Steam's uninstall entries, the machine's and the user's.
    for (const InstallKey& install : kInstallKeys)
        for (const Hive hive : {Hive::kMachine, Hive::kUser})
            for (const std::string& folder : registry.Strings(hive, install.key, install.value))
                gameFolder(install.game, folder, Place::kRegistry);
    for (const SteamGame& steam : kSteamGames)
        for (const Hive hive : {Hive::kMachine, Hive::kUser})
            for (const std::string& folder :
                 registry.Strings(hive, SteamUninstallKey(steam.appId), kSteamUninstallValue))
                gameFolder(steam.game, folder, Place::kRegistry);

    // 2. ioquake3 and the engines built on it keep their files in %APPDATA%\Quake3.
    std::vector<std::string> appDataFolders =
        registry.Strings(Hive::kUser, kShellFoldersKey, kAppDataValue);
    // The folder handed in goes before the registry's. When both name the same one, the collector
    // drops the second find.
    if (!user.appData.empty())
        appDataFolders.insert(appDataFolders.begin(), user.appData);
    for (const std::string& folder : appDataFolders)
        gameFolder(Game::kQ3, folder + '\\' + std::string(kQuake3UserFolder), Place::kUserFolder);

    // 3. Steam: its install folder, the default ones, and every library they list.
    std::vector<std::string> steamRoots = registry.Strings(Hive::kUser, kSteamKey, kSteamUserValue);
    for (const std::string& root : registry.Strings(Hive::kMachine, kSteamKey, kSteamMachineValue))
        steamRoots.push_back(root);
    // Fetched once, for Steam's default roots here and the installers' folders in step 5.
    const std::vector<std::string> fixedDrives = drives.FixedDrives();
    for (const std::string& drive : fixedDrives)
        for (const std::string_view root : kDefaultSteamRoots)
            steamRoots.push_back(drive + '\\' + std::string(root));
    // The libraries are read first, with the callback turning the paths written in Windows form
    // into host folders; the games are then looked for in the result. Both calls share the
    // collector.
    FindInSteamLibraries(
        SteamLibraries(
            steamRoots,
            [&drives](const std::string& written) { return drives.HostFolder(written); }, found),
        found);

    // 4. GOG: each installed game's folder, whichever of the three it holds.
    for (const Hive hive : {Hive::kMachine, Hive::kUser}) {
        std::vector<std::string> games = registry.SubKeys(hive, kGogGamesKey);
        if (games.size() > kMaxGogGames)
            games.resize(kMaxGogGames);
        // The entry's id is not matched to a game. Its folder is tried as all three, and a game
        // that is not there adds nothing, because File ignores missing paths.
        for (const std::string& id : games)
            for (const std::string& folder :
                 registry.Strings(hive, std::string(kGogGamesKey) + '\\' + id, kGogPathValue))
                for (const Game game : {Game::kUT2004, Game::kUT99, Game::kQ3})
                    gameFolder(game, folder, Place::kGog);
    }

    // 5. The installers' default folders on every fixed drive.
    for (const std::string& drive : fixedDrives)
        for (const DefaultFolder& folder : kDefaultFolders)
            gameFolder(folder.game, drive + '\\' + std::string(folder.folder),
                       Place::kDefaultFolder);
}

// Runs one search with a collector of its own and no prefix. A null notes pointer means the caller
// does not want the notes.
std::vector<FoundFile> FindInWindows(const Registry& registry, const WindowsDrives& drives,
                                     const UserFolders& user, std::vector<std::string>* notes) {
    FoundFileCollector found;
    FindInWindowsInto(found, registry, drives, user);
    if (notes)
        *notes = found.TakeNotes();
    return found.TakeFiles();
}

} // namespace quillmere::discovery
