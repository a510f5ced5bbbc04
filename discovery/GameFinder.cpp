#include "discovery/GameFinder.h"

#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/TextScanning.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/LutrisGameConfig.h"
#include "discovery/MapRegistry.h"
#include "discovery/PrefixDrives.h"
#include "discovery/SteamLibraryFolders.h"
#include "discovery/WineRegistry.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>
#include <set>

namespace quillmere::discovery {

namespace {

using conversion::JoinPath;

constexpr std::size_t kMaxModFolders = 64;
constexpr std::size_t kMaxSubKeys = 256;
constexpr std::size_t kMaxPrefixes = 64;
constexpr std::size_t kMaxVdfBytes = 1 << 20;
constexpr std::size_t kMaxRegistryFileBytes = 64 << 20;
constexpr std::size_t kMaxLutrisGames = 128;
constexpr std::size_t kMaxLutrisFileBytes = 64 << 10;

// The games' folders in a Steam library (steamapps/common) and their app ids.
struct SteamGame {
    Game game;
    const char* folder;
    const char* appId;
};
constexpr SteamGame kSteamGames[] = {
    {Game::kUT2004, "Unreal Tournament 2004", "13230"},
    {Game::kUT99, "Unreal Tournament", "13240"},
    {Game::kQ3, "Quake 3 Arena", "2200"},
};
// Proton prefixes: Quake III: Team Arena (2350) installs into Quake III's folder.
constexpr const char* kProtonAppIds[] = {"13230", "13240", "2200", "2350"};

// The games' install keys in the registry, the Steam uninstall entries among them.
struct InstallKey {
    Game game;
    const char* key;
    const char* value;
};
constexpr InstallKey kInstallKeys[] = {
    {Game::kUT2004, "Software\\Unreal Technology\\Installed Apps\\UT2004", "Folder"},
    {Game::kUT99, "Software\\Unreal Technology\\Installed Apps\\UnrealTournament", "Folder"},
    {Game::kQ3, "Software\\Id\\Quake III Arena", "INSTALLPATH"},
    {Game::kUT2004, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 13230",
     "InstallLocation"},
    {Game::kUT99, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 13240",
     "InstallLocation"},
    {Game::kQ3, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2200",
     "InstallLocation"},
};

constexpr const char* kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The installers' default folders, below the root of every fixed drive.
struct DefaultFolder {
    Game game;
    const char* folder;
};
constexpr DefaultFolder kDefaultFolders[] = {
    {Game::kUT2004, "UT2004"},
    // The community's full-game installer (it also writes the install key above).
    {Game::kUT2004, "UnrealTournament2004"},
    {Game::kUT2004, "Program Files\\Unreal Tournament 2004"},
    {Game::kUT2004, "Program Files (x86)\\Unreal Tournament 2004"},
    {Game::kUT99, "UnrealTournament"},
    {Game::kUT99, "GOG Games\\Unreal Tournament GOTY"},
    {Game::kUT99, "Program Files\\Unreal Tournament"},
    {Game::kUT99, "Program Files (x86)\\Unreal Tournament"},
    {Game::kQ3, "Program Files\\Quake III Arena"},
    {Game::kQ3, "Program Files (x86)\\Quake III Arena"},
    {Game::kQ3, "Quake III Arena"},
    {Game::kQ3, "GOG Games\\Quake III Arena"},
};
constexpr const char* kDefaultSteamRoots[] = {"Program Files (x86)\\Steam", "Program Files\\Steam"};

// The keys a prefix's registry files are read for; the rest is skipped while reading.
bool IsWantedKey(std::string_view lowerKey) {
    constexpr std::string_view kWow = "software\\wow6432node\\";
    std::string key(lowerKey);
    if (key.starts_with(kWow))
        key = "software\\" + key.substr(kWow.size());
    static constexpr std::string_view kWanted[] = {
        "software\\unreal technology\\installed apps\\",
        "software\\id\\quake iii arena",
        "software\\valve\\steam",
        "software\\gog.com\\games\\",
        "software\\microsoft\\windows\\currentversion\\uninstall\\steam app ",
        "software\\microsoft\\windows\\currentversion\\explorer\\shell folders",
        "software\\wine\\drives",
    };
    return std::any_of(std::begin(kWanted), std::end(kWanted),
                       [&](std::string_view wanted) { return key.starts_with(wanted); });
}

bool HasParentName(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// The files found so far, each once, in the order found.
class Collector {
  public:
    void Within(Prefix kind, std::string prefix) {
        kind_ = kind;
        prefix_ = std::move(prefix);
    }

    void File(Game game, const std::string& path, Place place) {
        if (files_.size() >= kMaxFoundFiles || !conversion::IsExistingFile(path))
            return;
        const auto identity = platform::Identity(path);
        if (!identity || !seen_.insert(*identity).second)
            return;
        files_.push_back({game, path, place, kind_, prefix_});
    }

    // A Unreal game's folder: its file is in System.
    void UnrealSystem(Game game, const std::string& system, Place place) {
        File(game,
             game == Game::kUT2004 ? conversion::UT2004FilePath(system)
                                   : conversion::UT99FilePath(system),
             place);
    }

    // A game's install folder (for Quake III also its user folder, which has the same layout).
    void GameFolder(Game game, const std::string& folder, Place place) {
        if (game != Game::kQ3) {
            UnrealSystem(game, JoinPath(folder, "System"), place);
            return;
        }
        const std::string base = JoinPath(folder, "baseq3");
        if (!platform::IsFolder(base))
            return;
        File(game,
             conversion::platform::FindInFolder(base, conversion::kQ3FileName,
                                                conversion::kQ3FileName),
             place);
        for (const std::string& mod : platform::FolderNames(folder, kMaxModFolders)) {
            if (conversion::EqualsIgnoringAsciiCase(mod, "baseq3"))
                continue;
            File(game,
                 conversion::platform::FindInFolder(JoinPath(folder, mod), conversion::kQ3FileName,
                                                    conversion::kQ3FileName),
                 Place::kModFolder);
        }
    }

    std::vector<FoundFile> Take() {
        std::stable_sort(files_.begin(), files_.end(),
                         [](const FoundFile& a, const FoundFile& b) { return a.game < b.game; });
        return std::move(files_);
    }

  private:
    std::vector<FoundFile> files_;
    std::set<std::string> seen_;
    Prefix kind_ = Prefix::kNone;
    std::string prefix_;
};

// Folders given by outside text (a library list, a registry value) are looked at only when they
// are absolute, name no parent, and are on a drive that is looked at.
bool IsLookedAt(const std::string& path) {
    return path.starts_with('/') && !HasParentName(path) && platform::IsOnProbedDrive(path) &&
           platform::IsFolder(path);
}

// Adds a folder once, by identity.
void AddFolderOnce(std::vector<std::string>& folders, std::set<std::string>& seen,
                   const std::string& folder) {
    if (const auto identity = platform::Identity(folder))
        if (seen.insert(*identity).second)
            folders.push_back(folder);
}

std::vector<std::string> LinuxSteamLibraries(const LinuxEnvironment& environment) {
    const std::string& home = environment.home;
    std::vector<std::string> roots;
    if (!environment.xdgDataHome.empty())
        roots.push_back(JoinPath(environment.xdgDataHome, "Steam"));
    if (!home.empty()) {
        for (const char* root : {".local/share/Steam", ".steam/steam", ".steam/root",
                                 ".var/app/com.valvesoftware.Steam/.local/share/Steam",
                                 ".var/app/com.valvesoftware.Steam/data/Steam",
                                 "snap/steam/common/.local/share/Steam"})
            roots.push_back(JoinPath(home, root));
    }

    std::vector<std::string> libraries;
    std::set<std::string> seenRoots;
    std::set<std::string> seenLibraries;
    for (const std::string& root : roots) {
        if (!IsLookedAt(root) || !seenRoots.insert(platform::Identity(root).value_or("")).second)
            continue;
        AddFolderOnce(libraries, seenLibraries, root);
        for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
            const auto text = platform::ReadSmallFile(JoinPath(root, list), kMaxVdfBytes);
            if (!text)
                continue;
            for (const std::string& library : SteamLibraryFolders(*text))
                if (IsLookedAt(library))
                    AddFolderOnce(libraries, seenLibraries, library);
        }
    }
    return libraries;
}

// A library's steamapps folder (older clients wrote SteamApps).
std::string SteamApps(const std::string& library) {
    const std::string lower = JoinPath(library, "steamapps");
    const std::string older = JoinPath(library, "SteamApps");
    return !platform::IsFolder(lower) && platform::IsFolder(older) ? older : lower;
}

void FindInPrefixInto(Collector& found, const std::string& prefix, Prefix kind);

// The prefixes that Lutris's game files (games/*.yml) name, for games installed outside ~/Games:
// in its folder in the configuration home (older versions, and newer ones while it is there), in
// the data home (newer versions) and in its Flatpak's own two.
std::vector<std::string> LutrisPrefixes(const std::string& home, const std::string& configHome,
                                        const std::string& dataHome) {
    std::vector<std::string> prefixes;
    for (const std::string& folder :
         {JoinPath(configHome, "lutris/games"), JoinPath(dataHome, "lutris/games"),
          JoinPath(home, ".var/app/net.lutris.Lutris/config/lutris/games"),
          JoinPath(home, ".var/app/net.lutris.Lutris/data/lutris/games")}) {
        if (!platform::IsFolder(folder))
            continue;
        for (const std::string& name : platform::FileNames(folder, ".yml", kMaxLutrisGames))
            if (const auto text =
                    platform::ReadSmallFile(JoinPath(folder, name), kMaxLutrisFileBytes))
                if (auto prefix = LutrisGamePrefix(*text))
                    prefixes.push_back(std::move(*prefix));
    }
    return prefixes;
}

} // namespace

std::vector<std::string> LinuxWinePrefixes(const LinuxEnvironment& environment) {
    const std::string& home = environment.home;
    std::vector<std::string> candidates;
    if (!environment.winePrefix.empty())
        candidates.push_back(environment.winePrefix);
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
            for (const std::string& name : platform::FolderNames(managed, kMaxPrefixes))
                candidates.push_back(JoinPath(managed, name));
        }
        for (std::string& prefix : LutrisPrefixes(home, configHome, dataHome))
            candidates.push_back(std::move(prefix));
    }
    std::vector<std::string> prefixes;
    std::set<std::string> seen;
    for (const std::string& candidate : candidates) {
        if (prefixes.size() >= kMaxPrefixes)
            break;
        // A prefix has its registry, or at least its C: drive.
        if (IsLookedAt(candidate) &&
            (conversion::IsExistingFile(JoinPath(candidate, "system.reg")) ||
             platform::IsFolder(JoinPath(candidate, "drive_c"))))
            AddFolderOnce(prefixes, seen, candidate);
    }
    return prefixes;
}

namespace {

// The Windows places, into found.
void FindInWindowsInto(Collector& found, const Registry& registry, const WindowsDrives& drives,
                       const std::string& appData) {
    const auto gameFolder = [&](Game game, const std::string& windowsFolder, Place place) {
        if (const auto host = drives.HostFolder(windowsFolder))
            found.GameFolder(game, *host, place);
    };

    // 1. The games' install keys, the machine's and the user's, in both views.
    for (const InstallKey& install : kInstallKeys)
        for (const Hive hive : {Hive::kMachine, Hive::kUser})
            for (const std::string& folder : registry.Strings(hive, install.key, install.value))
                gameFolder(install.game, folder, Place::kRegistry);

    // 2. ioquake3 and the engines built on it keep their files in %APPDATA%\Quake3.
    std::vector<std::string> appDataFolders =
        registry.Strings(Hive::kUser, kShellFolders, "AppData");
    if (!appData.empty())
        appDataFolders.insert(appDataFolders.begin(), appData);
    for (const std::string& folder : appDataFolders)
        gameFolder(Game::kQ3, folder + "\\Quake3", Place::kUserFolder);

    // 3. Steam: its install folder, the default ones, and every library they list.
    std::vector<std::string> steamRoots =
        registry.Strings(Hive::kUser, "Software\\Valve\\Steam", "SteamPath");
    for (const std::string& root :
         registry.Strings(Hive::kMachine, "Software\\Valve\\Steam", "InstallPath"))
        steamRoots.push_back(root);
    const std::vector<std::string> fixedDrives = drives.FixedDrives();
    for (const std::string& drive : fixedDrives)
        for (const char* root : kDefaultSteamRoots)
            steamRoots.push_back(drive + "\\" + root);
    std::vector<std::string> libraries;
    std::set<std::string> seenLibraries;
    const auto addLibrary = [&](const std::string& windowsFolder) {
        if (const auto host = drives.HostFolder(windowsFolder))
            if (const auto identity = platform::Identity(*host))
                if (seenLibraries.insert(*identity).second)
                    libraries.push_back(windowsFolder);
    };
    for (const std::string& root : steamRoots) {
        const auto host = drives.HostFolder(root);
        if (!host)
            continue;
        addLibrary(root);
        for (const char* folder : {"steamapps", "config"}) {
            const auto listFolder = drives.HostFolder(root + "\\" + folder);
            if (!listFolder)
                continue;
            const auto text = platform::ReadSmallFile(
                conversion::platform::FindInFolder(*listFolder, "libraryfolders.vdf",
                                                   "libraryfolders.vdf"),
                kMaxVdfBytes);
            if (text)
                for (const std::string& library : SteamLibraryFolders(*text))
                    addLibrary(library);
        }
    }
    for (const std::string& library : libraries)
        for (const SteamGame& steam : kSteamGames)
            gameFolder(steam.game, library + "\\steamapps\\common\\" + steam.folder,
                       Place::kSteamLibrary);

    // 4. GOG: each installed game's folder, whichever of the three it holds.
    for (const Hive hive : {Hive::kMachine, Hive::kUser}) {
        std::vector<std::string> games = registry.SubKeys(hive, "Software\\GOG.com\\Games");
        if (games.size() > kMaxSubKeys)
            games.resize(kMaxSubKeys);
        for (const std::string& id : games)
            for (const std::string& folder :
                 registry.Strings(hive, "Software\\GOG.com\\Games\\" + id, "path"))
                for (const Game game : {Game::kUT2004, Game::kUT99, Game::kQ3})
                    gameFolder(game, folder, Place::kGog);
    }

    // 5. The installers' default folders on every fixed drive.
    for (const std::string& drive : fixedDrives)
        for (const DefaultFolder& folder : kDefaultFolders)
            gameFolder(folder.game, drive + "\\" + folder.folder, Place::kDefaultFolder);
}

void FindInPrefixInto(Collector& found, const std::string& prefix, Prefix kind) {
    MapRegistry registry;
    for (const auto& [file, hive] :
         {std::pair{"system.reg", Hive::kMachine}, std::pair{"user.reg", Hive::kUser}}) {
        if (const auto text =
                platform::ReadSmallFile(JoinPath(prefix, file), kMaxRegistryFileBytes))
            ReadWineRegistry(*text, hive, registry, IsWantedKey);
    }
    const PrefixDrives drives(prefix, registry);
    found.Within(kind, prefix);
    FindInWindowsInto(found, registry, drives, {});
    found.Within(Prefix::kNone, {});
}

} // namespace

std::vector<FoundFile> FindInLinuxHome(const LinuxEnvironment& environment) {
    Collector found;
    const std::string& home = environment.home;
    if (!home.empty()) {
        // The Linux installers' and the community patches' folders, and id's port's and the
        // source ports' (native and Flatpak) ~/.q3a.
        found.UnrealSystem(Game::kUT2004, JoinPath(home, ".ut2004/System"), Place::kNativePort);
        found.UnrealSystem(Game::kUT99, JoinPath(home, ".utpg/System"), Place::kNativePort);
        found.UnrealSystem(Game::kUT99, JoinPath(home, ".loki/ut/System"), Place::kNativePort);
        found.GameFolder(Game::kQ3, JoinPath(home, ".q3a"), Place::kNativePort);
        found.GameFolder(Game::kQ3, JoinPath(home, ".var/app/org.ioquake3.ioquake3/.q3a"),
                         Place::kNativePort);
    }

    const std::vector<std::string> libraries = LinuxSteamLibraries(environment);
    for (const std::string& library : libraries) {
        const std::string common = JoinPath(SteamApps(library), "common");
        for (const SteamGame& steam : kSteamGames)
            found.GameFolder(steam.game, JoinPath(common, steam.folder), Place::kSteamLibrary);
    }
    for (const std::string& library : libraries) {
        const std::string compatdata = JoinPath(SteamApps(library), "compatdata");
        for (const char* appId : kProtonAppIds) {
            const std::string prefix = JoinPath(JoinPath(compatdata, appId), "pfx");
            if (platform::IsFolder(prefix))
                FindInPrefixInto(found, prefix, Prefix::kProton);
        }
    }
    for (const std::string& prefix : LinuxWinePrefixes(environment))
        FindInPrefixInto(found, prefix, Prefix::kWine);
    return found.Take();
}

std::vector<FoundFile> FindInWindows(const Registry& registry, const WindowsDrives& drives,
                                     const std::string& appData, Prefix prefixKind,
                                     const std::string& prefix) {
    Collector found;
    found.Within(prefixKind, prefix);
    FindInWindowsInto(found, registry, drives, appData);
    return found.Take();
}

std::vector<FoundFile> FindInPrefix(const std::string& prefix, Prefix prefixKind) {
    Collector found;
    FindInPrefixInto(found, prefix, prefixKind);
    return found.Take();
}

} // namespace quillmere::discovery
