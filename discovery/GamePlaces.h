#pragma once

#include "discovery/Game.h"

#include <string>
#include <string_view>

// Where the games and their stores leave their traces: the one table of every folder name,
// registry key and Steam app id the search looks for. A place added here is looked for on
// Windows, inside Wine and Proton prefixes and on Linux alike.

namespace quillmere::discovery {

// The games' folders in a Steam library (steamapps/common) and their Steam app ids.
struct SteamGame {
    Game game;
    std::string_view folder;
    std::string_view appId;
};
inline constexpr SteamGame kSteamGames[] = {
    {Game::kUT2004, "Unreal Tournament 2004", "13230"},
    {Game::kUT99, "Unreal Tournament", "13240"},
    {Game::kQ3, "Quake 3 Arena", "2200"},
};
// Quake III: Team Arena installs into Quake III's folder: its Proton prefix is looked in too.
inline constexpr std::string_view kTeamArenaAppId = "2350";

// The folders of a Steam root that may hold its list of libraries (libraryfolders.vdf).
inline constexpr std::string_view kSteamLibraryListFolders[] = {"steamapps", "config"};

// The games' own install keys in the registry, and the value naming the folder.
struct InstallKey {
    Game game;
    std::string_view key;
    std::string_view value;
};
inline constexpr InstallKey kInstallKeys[] = {
    {Game::kUT2004, "Software\\Unreal Technology\\Installed Apps\\UT2004", "Folder"},
    {Game::kUT99, "Software\\Unreal Technology\\Installed Apps\\UnrealTournament", "Folder"},
    {Game::kQ3, "Software\\Id\\Quake III Arena", "INSTALLPATH"},
};

// Steam's uninstall entry of a game (with its install folder in kSteamUninstallValue).
std::string SteamUninstallKey(std::string_view appId);
inline constexpr std::string_view kSteamUninstallValue = "InstallLocation";

// The user's folders, with the application data folder ioquake3 and its kin write to.
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr std::string_view kAppDataValue = "AppData";
inline constexpr std::string_view kLocalAppDataValue = "Local AppData";
inline constexpr std::string_view kQuake3UserFolder = "Quake3";

// Steam's folder: the user's key names it as SteamPath, the machine's as InstallPath.
inline constexpr std::string_view kSteamKey = "Software\\Valve\\Steam";
inline constexpr std::string_view kSteamUserValue = "SteamPath";
inline constexpr std::string_view kSteamMachineValue = "InstallPath";

// GOG's installed games: one sub-key each, its folder in kGogPathValue.
inline constexpr std::string_view kGogGamesKey = "Software\\GOG.com\\Games";
inline constexpr std::string_view kGogPathValue = "path";

// Wine's drive types (cdrom, floppy, network, ...), by drive letter ("d:").
inline constexpr std::string_view kWineDrivesKey = "Software\\Wine\\Drives";

// The installers' default folders, below the root of every fixed drive.
struct DefaultFolder {
    Game game;
    std::string_view folder;
};
inline constexpr DefaultFolder kDefaultFolders[] = {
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
inline constexpr std::string_view kDefaultSteamRoots[] = {"Program Files (x86)\\Steam",
                                                          "Program Files\\Steam"};

// The Linux ports' folders in the home folder: the Linux installers' and the community patches'
// System folders, and id's port's and the source ports' (native, and ioquake3's Flatpak before
// and since it followed XDG_DATA_HOME) Quake III folders.
struct HomeFolder {
    Game game;
    std::string_view folder;
};
inline constexpr HomeFolder kNativePortFolders[] = {
    {Game::kUT2004, ".ut2004/System"},
    {Game::kUT99, ".utpg/System"},
    {Game::kUT99, ".loki/ut/System"},
    {Game::kQ3, ".q3a"},
    {Game::kQ3, ".var/app/org.ioquake3.ioquake3/data/q3a"},
    {Game::kQ3, ".var/app/org.ioquake3.ioquake3/.q3a"},
};

// Steam's roots below the home folder: native, the links Steam keeps to it, Flatpak, Snap
// (the data home's own Steam folder comes first when $XDG_DATA_HOME moves it).
inline constexpr std::string_view kSteamHomeRoots[] = {
    ".local/share/Steam",
    ".steam/steam",
    ".steam/root",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam",
    ".var/app/com.valvesoftware.Steam/data/Steam",
    "snap/steam/common/.local/share/Steam",
};

// Whether a Wine prefix's registry files keep the key (lower case, in either view): every key
// above, and GOG's games below theirs. Keys the search never asks for are skipped while reading.
bool IsWantedRegistryKey(std::string_view lowerKey);

} // namespace quillmere::discovery
