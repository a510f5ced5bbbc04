/*
 * Builds fake machines from real files and symbolic links below a temporary root, then checks
 * which configuration files the search finds, in which order and under which place. Write lays out
 * the files, the search runs over them, and Relative cuts the root off the results so that tables
 * can name them. For the Windows search, a MapRegistry holds the registry values and PrefixDrives
 * turns drive letters into folders through links in dosdevices. Further tests cover the search's
 * bounds and notes, the registry keys it asks for, VirtualStore copies and the parsing of Windows
 * paths.
 */
#include "discovery/GameFinder.h"
#include "discovery/GamePlaces.h"
#include "discovery/LinuxHome.h"
#include "discovery/MapRegistry.h"
#include "discovery/PrefixDrives.h"
#include "discovery/VirtualStore.h"
#include "discovery/WineRegistry.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::discovery {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A found file with its paths relative to the fake machine's root, so that a table can name it.
struct Found {
    Game game;
    std::string path;
    Place place;
    // The defaults let a row for a file outside a prefix stop after the place; it then equals a
    // result with kNone and an empty prefix.
    Prefix prefixKind = Prefix::kNone;
    std::string prefix = {};

    // Compares all five members. As the tests compare whole vectors of these, a right file in the
    // wrong position, or one listed twice, fails as well.
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it when a comparison fails.
// Place and prefix kind appear as their numbers.
void PrintTo(const Found& found, std::ostream* out) {
    *out << GameName(found.game) << ' ' << found.path << " (" << static_cast<int>(found.place)
         << ", prefix " << static_cast<int>(found.prefixKind) << ' ' << found.prefix << ')';
}

// Keeps the order and the number of files, because both are part of what the tests check.
std::vector<Found> Relative(const std::vector<FoundFile>& files, const std::string& root) {
    const auto strip = [&root](const std::string& path) {
        // The slash belongs to the comparison: with root /tmp/a, the path /tmp/ab/x must stay
        // whole. A path outside the root is returned unchanged, so it stands out in a failed
        // comparison, and an empty prefix stays empty.
        return path.starts_with(root + "/") ? path.substr(root.size() + 1) : path;
    };
    std::vector<Found> relative;
    relative.reserve(files.size());
    for (const FoundFile& file : files)
        relative.push_back(
            {file.game, strip(file.path), file.place, file.prefixKind, strip(file.prefix)});
    return relative;
}

// What a fake home holds: files (with their text) and links (path -> target as written).
struct Layout {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> links;
    // For folders that would otherwise be missing because no file lies in them, such as the bare
    // drive_c in the table of homes.
    std::vector<std::string> folders = {};
};

// Writes the layout below root; "@ROOT@" in a file's text or a link's target is root.
void Write(const TempFolder& root, const Layout& layout) {
    // Takes its text by value and edits that copy. Each search starts again from the front, so
    // several markers in one text are all replaced; 6 is the length of "@ROOT@". The loop ends
    // only because the root's own path does not contain the marker.
    const auto expand = [&root](std::string text) {
        for (std::size_t at = text.find("@ROOT@"); at != std::string::npos;
             at = text.find("@ROOT@"))
            text.replace(at, 6, root.Path());
        return text;
    };
    for (const auto& [path, text] : layout.files)
        root.Write(path, expand(text));
    for (const std::string& folder : layout.folders)
        root.MakeFolder(folder);
    // A link needs its parent folder but not its target, which is how a row gets a dangling link.
    // A relative target counts from the folder of the link: "../drive_c" in dosdevices leads to
    // the drive_c beside dosdevices.
    for (const auto& [path, target] : layout.links) {
        const fs::path link = fs::path(root.Path()) / path;
        fs::create_directories(link.parent_path());
        fs::create_symlink(expand(target), link);
    }
}

// A Wine registry file with string values: {key, name, value} with single backslashes.
std::string RegistryFile(const std::vector<std::array<std::string, 3>>& values) {
    // Backslashes and quotes get a backslash before them, as the registry file format wants:
    // c:\games becomes c:\\games in the file.
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c == '\\' || c == '"')
                out += '\\';
            out += c;
        }
        return out;
    };
    // The header alone is a complete file, which is what an empty list of values gives.
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                       "#arch=win64\n";
    // Each value gets a section of its own, even when two of them share a key, so the reader has
    // to join repeated sections.
    for (const auto& [key, name, value] : values)
        text += "\n[" + escaped(key) + "] 1700000000\n#time=1d\n\"" + escaped(name) + "\"=\"" +
                escaped(value) + "\"\n";
    return text;
}

// Neither text holds a favourite server, yet files with these contents are expected in the
// results: being found does not depend on having favourites.
constexpr const char* kIni = "[Engine.GameEngine]\n";
constexpr const char* kCfg = "seta name \"player\"\n";

struct HomeCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique there and made of letters, digits and underscores.
    const char* name;
    Layout layout;
    std::vector<Found> expected;
    // Left empty, the environment's own winePrefix stays unset; otherwise the test puts the root
    // before it.
    std::string winePrefix = {}; // below the root
};

class FindInLinuxHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(FindInLinuxHomeTest, FindsEachFileOnceMostLikelyFirst) {
    const TempFolder root;
    Write(root, GetParam().layout);
    // Only the home folder is given here. The other fields start empty, and winePrefix is filled
    // in just for a row that names one.
    LinuxEnvironment environment{root.Path() + "/home", {}, {}, {}};
    if (!GetParam().winePrefix.empty())
        environment.winePrefix = root.Path() + "/" + GetParam().winePrefix;
    // The vectors must match element by element, so this one line checks the finds, their order,
    // and that a file reached by several ways is listed once.
    EXPECT_EQ(Relative(FindInLinuxHome(environment), root.Path()), GetParam().expected);
}

// Names two libraries: the Steam folder in the home itself and one on another disk. The row that
// uses it also reaches the first through two links in ~/.steam, and still expects each file once.
const std::string kNewVdf = "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"@ROOT@/home/"
                            ".local/share/Steam\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"@ROOT@/"
                            "disk2/SteamLibrary\"\n\t}\n}\n";

// Expected files are grouped by game, UT2004 first, then UT99, then Quake III. Within a game the
// likelier place leads: the UT2004 named by the registry of prefixes/custom comes before the one
// in a default folder of PlayOnLinux. Mod folders follow their baseq3 by name, so cpma precedes
// osp although osp is written first. Files that must not be found are simply absent from the
// expected list, as with nocfg, which has no q3config.cfg, or the last row, where nothing at all
// may turn up.
INSTANTIATE_TEST_SUITE_P(
    Homes, FindInLinuxHomeTest,
    ::testing::Values(
        HomeCase{"Empty", {}, {}},
        HomeCase{"NativePortsAndQ3Mods",
                 {{{"home/.q3a/baseq3/q3config.cfg", kCfg},
                   {"home/.q3a/osp/q3config.cfg", kCfg},
                   {"home/.q3a/cpma/q3config.cfg", kCfg},
                   {"home/.q3a/nocfg/pak0.pk3", ""},
                   {"home/.loki/ut/System/UnrealTournament.ini", kIni},
                   {"home/.utpg/System/UnrealTournament.ini", kIni},
                   {"home/.ut2004/System/ut2004.ini", kIni},
                   {"home/.var/app/org.ioquake3.ioquake3/.q3a/baseq3/q3config.cfg", kCfg},
                   {"home/.var/app/org.ioquake3.ioquake3/data/q3a/baseq3/q3config.cfg", kCfg}},
                  {}},
                 {{Game::kUT2004, "home/.ut2004/System/ut2004.ini", Place::kNativePort},
                  {Game::kUT99, "home/.utpg/System/UnrealTournament.ini", Place::kNativePort},
                  {Game::kUT99, "home/.loki/ut/System/UnrealTournament.ini", Place::kNativePort},
                  {Game::kQ3, "home/.q3a/baseq3/q3config.cfg", Place::kNativePort},
                  {Game::kQ3, "home/.q3a/cpma/q3config.cfg", Place::kModFolder},
                  {Game::kQ3, "home/.q3a/osp/q3config.cfg", Place::kModFolder},
                  {Game::kQ3, "home/.var/app/org.ioquake3.ioquake3/data/q3a/baseq3/q3config.cfg",
                   Place::kNativePort},
                  {Game::kQ3, "home/.var/app/org.ioquake3.ioquake3/.q3a/baseq3/q3config.cfg",
                   Place::kNativePort}}},
        HomeCase{
            "SteamWithTwoLibrariesReachedByTwoNames",
            {{{"home/.local/share/Steam/steamapps/libraryfolders.vdf", kNewVdf},
              {"home/.local/share/Steam/steamapps/common/Quake 3 Arena/baseq3/q3config.cfg", kCfg},
              {"home/.local/share/Steam/steamapps/common/Quake 3 Arena/defrag/q3config.cfg", kCfg},
              {"disk2/SteamLibrary/steamapps/common/Unreal Tournament 2004/System/UT2004.ini",
               kIni},
              {"disk2/SteamLibrary/steamapps/common/Unreal Tournament/System/"
               "UnrealTournament.ini",
               kIni}},
             {{"home/.steam/steam", "@ROOT@/home/.local/share/Steam"},
              {"home/.steam/root", "@ROOT@/home/.local/share/Steam"}}},
            {{Game::kUT2004,
              "disk2/SteamLibrary/steamapps/common/Unreal Tournament 2004/System/UT2004.ini",
              Place::kSteamLibrary},
             {Game::kUT99,
              "disk2/SteamLibrary/steamapps/common/Unreal Tournament/System/UnrealTournament.ini",
              Place::kSteamLibrary},
             {Game::kQ3,
              "home/.local/share/Steam/steamapps/common/Quake 3 Arena/baseq3/q3config.cfg",
              Place::kSteamLibrary},
             {Game::kQ3,
              "home/.local/share/Steam/steamapps/common/Quake 3 Arena/defrag/q3config.cfg",
              Place::kModFolder}}},
        HomeCase{
            "FlatpakSteamWithAnOlderLibraryList",
            {{{"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/"
               "libraryfolders.vdf",
               "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"@ROOT@/"
               "games\"\n}\n"},
              {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
               "Unreal Tournament/System/UnrealTournament.ini",
               kIni},
              {"games/SteamApps/common/Quake 3 Arena/baseq3/q3config.cfg", kCfg}},
             {}},
            {{Game::kUT99,
              "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
              "Unreal Tournament/System/UnrealTournament.ini",
              Place::kSteamLibrary},
             {Game::kQ3, "games/SteamApps/common/Quake 3 Arena/baseq3/q3config.cfg",
              Place::kSteamLibrary}}},
        HomeCase{"ProtonPrefix",
                 {{{"home/.local/share/Steam/steamapps/compatdata/2200/pfx/user.reg",
                    RegistryFile({{"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
                                   "Folders",
                                   "AppData", "C:\\users\\steamuser\\AppData\\Roaming"}})},
                   {"home/.local/share/Steam/steamapps/compatdata/2200/pfx/drive_c/users/steamuser/"
                    "AppData/Roaming/Quake3/baseq3/q3config.cfg",
                    kCfg}},
                  {{"home/.local/share/Steam/steamapps/compatdata/2200/pfx/dosdevices/c:",
                    "../drive_c"}}},
                 {{Game::kQ3,
                   "home/.local/share/Steam/steamapps/compatdata/2200/pfx/drive_c/users/steamuser/"
                   "AppData/Roaming/Quake3/baseq3/q3config.cfg",
                   Place::kUserFolder, Prefix::kProton,
                   "home/.local/share/Steam/steamapps/compatdata/2200/pfx"}}},
        HomeCase{
            "WineLutrisBottlesAndPlayOnLinuxPrefixes",
            {{// $WINEPREFIX: UT2004 through its install key, in letter cases the registry
              // does not share with the folders.
              {"prefixes/custom/system.reg",
               RegistryFile({{"Software\\Wow6432Node\\Unreal Technology\\Installed Apps\\UT2004",
                              "Folder", "c:\\games\\ut2004"}})},
              {"prefixes/custom/drive_c/Games/UT2004/System/UT2004.ini", kIni},
              // ~/.wine: Steam in its default folder, a library on D:, a default folder.
              {"home/.wine/system.reg", RegistryFile({})},
              {"home/.wine/drive_c/Program Files (x86)/Steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\" { \"1\" { \"path\" \"D:\\\\SteamLibrary\" } }"},
              {"disk2/SteamLibrary/steamapps/common/Quake 3 Arena/baseq3/q3config.cfg", kCfg},
              {"home/.wine/drive_c/UnrealTournament/System/UnrealTournament.ini", kIni},
              // Lutris, Bottles and PlayOnLinux, each with a game in a default folder.
              {"home/Games/unreal-tournament-goty/system.reg", RegistryFile({})},
              {"home/Games/unreal-tournament-goty/drive_c/GOG Games/Unreal Tournament GOTY/"
               "System/UnrealTournament.ini",
               kIni},
              {"home/.local/share/bottles/bottles/Games/drive_c/Quake III Arena/baseq3/"
               "q3config.cfg",
               kCfg},
              {"home/.PlayOnLinux/wineprefix/UT2004/drive_c/UT2004/System/UT2004.ini", kIni},
              {"home/Games/not-a-prefix/UT2004/System/UT2004.ini", kIni}},
             {{"home/.wine/dosdevices/c:", "../drive_c"},
              {"home/.wine/dosdevices/d:", "@ROOT@/disk2"},
              {"home/.wine/dosdevices/z:", "/"}}},
            {{Game::kUT2004, "prefixes/custom/drive_c/Games/UT2004/System/UT2004.ini",
              Place::kRegistry, Prefix::kWine, "prefixes/custom"},
             {Game::kUT2004, "home/.PlayOnLinux/wineprefix/UT2004/drive_c/UT2004/System/UT2004.ini",
              Place::kDefaultFolder, Prefix::kWine, "home/.PlayOnLinux/wineprefix/UT2004"},
             {Game::kUT99, "home/.wine/drive_c/UnrealTournament/System/UnrealTournament.ini",
              Place::kDefaultFolder, Prefix::kWine, "home/.wine"},
             {Game::kUT99,
              "home/Games/unreal-tournament-goty/drive_c/GOG Games/Unreal Tournament GOTY/System/"
              "UnrealTournament.ini",
              Place::kDefaultFolder, Prefix::kWine, "home/Games/unreal-tournament-goty"},
             {Game::kQ3, "disk2/SteamLibrary/steamapps/common/Quake 3 Arena/baseq3/q3config.cfg",
              Place::kSteamLibrary, Prefix::kWine, "home/.wine"},
             {Game::kQ3,
              "home/.local/share/bottles/bottles/Games/drive_c/Quake III Arena/baseq3/q3config.cfg",
              Place::kDefaultFolder, Prefix::kWine, "home/.local/share/bottles/bottles/Games"}},
            "prefixes/custom"},
        HomeCase{
            "LutrisGamesOutsideItsGamesFolder",
            {{// The prefixes Lutris's game files name: in ~/.config, ~/.local/share and its
              // Flatpak's folder, as Lutris writes them (plain and quoted).
              {"home/.config/lutris/games/unreal-tournament-2004-1700000000.yml",
               "game:\n  exe: @ROOT@/disk3/ut2004/drive_c/UT2004/System/UT2004.exe\n"
               "  prefix: @ROOT@/disk3/ut2004\nsystem: {}\nwine:\n  version: lutris-7.2\n"},
              {"disk3/ut2004/system.reg", RegistryFile({})},
              {"disk3/ut2004/drive_c/UT2004/System/UT2004.ini", kIni},
              {"home/.local/share/lutris/games/quake-3-arena-1700000001.yml",
               "game:\n  prefix: \"@ROOT@/wine/quake 3\"\n"},
              {"wine/quake 3/drive_c/Program Files (x86)/Quake III Arena/baseq3/q3config.cfg",
               kCfg},
              {"home/.var/app/net.lutris.Lutris/data/lutris/games/ut-1.yml",
               "game:\n  prefix: '@ROOT@/flat/ut'\n"},
              {"flat/ut/drive_c/UnrealTournament/System/UnrealTournament.ini", kIni},
              // A game in ~/Games that its file names too: found once.
              {"home/Games/q3x/drive_c/Quake III Arena/baseq3/q3config.cfg", kCfg},
              {"home/.config/lutris/games/q3x-1.yml", "game:\n  prefix: @ROOT@/home/Games/q3x\n"},
              // Not looked at: a relative path, a parent name, a file that is not a game file,
              // damaged files.
              {"home/.config/lutris/games/relative.yml", "game:\n  prefix: rel\n"},
              {"home/rel/drive_c/UT2004/System/UT2004.ini", kIni},
              {"home/.config/lutris/games/parent.yml", "game:\n  prefix: @ROOT@/home/../disk4\n"},
              {"disk4/drive_c/UT2004/System/UT2004.ini", kIni},
              {"home/.config/lutris/games/other.yaml", "game:\n  prefix: @ROOT@/disk5\n"},
              {"disk5/drive_c/UT2004/System/UT2004.ini", kIni},
              {"home/.config/lutris/games/junk.yml",
               std::string("game:\n  prefix: \"\x00\xff", 19)},
              {"home/.config/lutris/games/unclosed.yml", "game:\n  prefix: '@ROOT@/disk4\n"}},
             {{"home/.config/lutris/games/fifo.yml", "/dev/null"}}},
            {{Game::kUT2004, "disk3/ut2004/drive_c/UT2004/System/UT2004.ini", Place::kDefaultFolder,
              Prefix::kWine, "disk3/ut2004"},
             {Game::kUT99, "flat/ut/drive_c/UnrealTournament/System/UnrealTournament.ini",
              Place::kDefaultFolder, Prefix::kWine, "flat/ut"},
             {Game::kQ3, "home/Games/q3x/drive_c/Quake III Arena/baseq3/q3config.cfg",
              Place::kDefaultFolder, Prefix::kWine, "home/Games/q3x"},
             {Game::kQ3,
              "wine/quake 3/drive_c/Program Files (x86)/Quake III Arena/baseq3/q3config.cfg",
              Place::kDefaultFolder, Prefix::kWine, "wine/quake 3"}}},
        HomeCase{"BrokenLinksAndHostileLists",
                 {{{"home/.local/share/Steam/steamapps/libraryfolders.vdf",
                    "\"libraryfolders\" { \"0\" { \"path\" \"relative/lib\" } "
                    "\"1\" { \"path\" \"@ROOT@/home/../disk2\" } "
                    "\"2\" { \"path\" \"@ROOT@/missing\" } \"3\" { \"path\" \"/dev/null\" } }"},
                   {"disk2/steamapps/common/Quake 3 Arena/baseq3/q3config.cfg", kCfg},
                   {"home/.wine/system.reg",
                    RegistryFile({{"Software\\Unreal Technology\\Installed Apps\\UT2004", "Folder",
                                   "C:\\..\\..\\..\\disk2"},
                                  {"Software\\Unreal Technology\\Installed Apps\\UnrealTournament",
                                   "Folder", "\\\\server\\share\\UnrealTournament"}})}},
                  {{"home/.ut2004/System/UT2004.ini", "@ROOT@/nowhere/UT2004.ini"},
                   {"home/.q3a", "@ROOT@/nowhere"},
                   {"home/.steam/steam", "@ROOT@/nowhere"},
                   {"home/.utpg/System/UnrealTournament.ini", "/dev/null"},
                   {"home/.wine/dosdevices/c:", "../drive_c"}},
                  {"home/.wine/drive_c"}},
                 {}}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// The Windows places, read through a registry of the test's own and a prefix's drive letters.
// Wine's Z: is the host's root: a folder reached through it is named with one leading slash.
TEST(PrefixDrives, AFolderThroughTheHostsRootIsNamedAsTheUserWritesIt) {
    const TempFolder root;
    std::filesystem::create_directories(root.Path() + "/prefix/dosdevices");
    std::filesystem::create_directory_symlink("/", root.Path() + "/prefix/dosdevices/z:");
    std::filesystem::create_directories(root.Path() + "/Games/UT2004");
    // Left empty, so nothing in the registry says what kind of drive Z: is; the link in dosdevices
    // is all there is to go by.
    const MapRegistry registry;
    const PrefixDrives drives(root.Path() + "/prefix", registry);
    std::string windowsPath = "Z:" + root.Path() + "/games/ut2004";
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    EXPECT_EQ(drives.HostFolder(windowsPath), root.Path() + "/Games/UT2004");
}

TEST(FindInWindowsTest, FollowsTheRegistrySteamGogAndDefaultFolders) {
    const TempFolder root;
    // Each drive is a plain folder below the root, and a link in dosdevices turns it into a drive
    // letter. The folder g gets no link, so its UT2004.ini must stay unfound.
    Write(root,
          {{{"c/users/u/AppData/Roaming/Quake3/baseq3/q3config.cfg", kCfg},
            {"d/Games/UT2004/System/UT2004.ini", kIni},
            {"c/Program Files (x86)/Steam/steamapps/libraryfolders.vdf",
             "\"LibraryFolders\" { \"1\" \"E:\\\\SteamLibrary\" }"},
            {"e/SteamLibrary/steamapps/common/Unreal Tournament/System/UnrealTournament.ini", kIni},
            {"c/GOG Games/Quake III Arena/baseq3/q3config.cfg", kCfg},
            {"c/GOG Games/Quake III Arena/defrag/q3config.cfg", kCfg},
            {"c/UnrealTournament/System/UnrealTournament.ini", kIni},
            // Saved without administrator rights: Windows keeps the game's copy per user.
            {"c/Program Files (x86)/Unreal Tournament/System/UnrealTournament.ini", kIni},
            {"c/users/u/AppData/Local/VirtualStore/Program Files (x86)/Unreal Tournament/System/"
             "UnrealTournament.ini",
             kIni},
            {"e/UnrealTournament2004/System/UT2004.ini", kIni},
            {"f/UT2004/System/UT2004.ini", kIni},
            {"g/UT2004/System/UT2004.ini", kIni}},
           {{"prefix/dosdevices/c:", "@ROOT@/c"},
            {"prefix/dosdevices/d:", "@ROOT@/d"},
            {"prefix/dosdevices/e:", "@ROOT@/e"},
            {"prefix/dosdevices/f:", "@ROOT@/f"}}});

    MapRegistry registry;
    // Stored under Wow6432Node, where 64-bit Windows keeps the keys of 32-bit programs. The file
    // it leads to is expected as kRegistry.
    registry.Set(Hive::kMachine, "Software\\Wow6432Node\\Unreal Technology\\Installed Apps\\UT2004",
                 "Folder", "D:\\Games\\UT2004");
    // The path holds a parent name and is not followed. The file it would lead to is still found,
    // but as kDefaultFolder instead of kRegistry.
    registry.Set(Hive::kMachine, "Software\\Unreal Technology\\Installed Apps\\UnrealTournament",
                 "Folder", "C:\\Games\\..\\UnrealTournament");
    // A network share yields no result: no expected row comes from this value.
    registry.Set(Hive::kUser, "Software\\Id\\Quake III Arena", "INSTALLPATH",
                 "\\\\server\\share\\Quake III Arena");
    // Forward slashes and lower case must still lead to the Steam folder on C:. Its library list
    // then names E:\SteamLibrary, where the Unreal Tournament file lies.
    registry.Set(Hive::kUser, "Software\\Valve\\Steam", "SteamPath",
                 "c:/program files (x86)/steam");
    // The game's folder gives two rows: its baseq3 as kGog, and its defrag folder as kModFolder
    // right behind it.
    registry.Set(Hive::kMachine, "Software\\Wow6432Node\\GOG.com\\Games\\1441704920", "path",
                 "C:\\GOG Games\\Quake III Arena");
    registry.Set(Hive::kUser,
                 "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "AppData",
                 "C:\\users\\u\\AppData\\Roaming");
    // Spelled with USERS while the folder on disk is users, so the VirtualStore row also depends
    // on names being matched without regard to letter case.
    registry.Set(Hive::kUser,
                 "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                 "Local AppData", "c:\\USERS\\u\\AppData\\Local");
    // F: is an optical drive: not looked at. G: is not a drive of the prefix.
    registry.Set(Hive::kMachine, "Software\\Wine\\Drives", "f:", "cdrom");
    const PrefixDrives drives(root.Path() + "/prefix", registry);

    EXPECT_EQ(drives.FixedDrives(), (std::vector<std::string>{"C:", "D:", "E:"}));
    // The VirtualStore copy stands directly before the Program Files file it belongs to. Both are
    // listed, the copy under a place of its own.
    const std::vector<Found> expected = {
        {Game::kUT2004, "d/Games/UT2004/System/UT2004.ini", Place::kRegistry},
        {Game::kUT2004, "e/UnrealTournament2004/System/UT2004.ini", Place::kDefaultFolder},
        {Game::kUT99,
         "e/SteamLibrary/steamapps/common/Unreal Tournament/System/UnrealTournament.ini",
         Place::kSteamLibrary},
        {Game::kUT99, "c/UnrealTournament/System/UnrealTournament.ini", Place::kDefaultFolder},
        {Game::kUT99,
         "c/users/u/AppData/Local/VirtualStore/Program Files (x86)/Unreal Tournament/System/"
         "UnrealTournament.ini",
         Place::kVirtualStore},
        {Game::kUT99, "c/Program Files (x86)/Unreal Tournament/System/UnrealTournament.ini",
         Place::kDefaultFolder},
        {Game::kQ3, "c/users/u/AppData/Roaming/Quake3/baseq3/q3config.cfg", Place::kUserFolder},
        {Game::kQ3, "c/GOG Games/Quake III Arena/baseq3/q3config.cfg", Place::kGog},
        {Game::kQ3, "c/GOG Games/Quake III Arena/defrag/q3config.cfg", Place::kModFolder},
    };
    // The prefix's drive folders are links to the folders named above; report their real path.
    std::vector<Found> found;
    // Taken by value, because the path is rewritten before the comparison.
    for (FoundFile file : FindInWindows(registry, drives, {})) {
        // Resolving the links turns prefix/dosdevices/c: into c. The root is resolved in the same
        // way on the next line; if the temporary folder were itself reached through a link, the
        // two would otherwise not share a beginning and nothing would be cut off.
        file.path = fs::weakly_canonical(file.path).string();
        found.push_back(Relative({file}, fs::weakly_canonical(root.Path()).string()).front());
    }
    EXPECT_EQ(found, expected);
}

// A registry that answers from a map and records every key the search asks it for.
class RecordingRegistry final : public Registry {
  public:
    // Keeps only a reference, so the MapRegistry passed in has to outlive this object.
    explicit RecordingRegistry(const MapRegistry& values) : values_(values) {}

    std::vector<std::string> Strings(Hive hive, std::string_view key,
                                     std::string_view value) const override {
        // Recorded before the answer is fetched, so a key that holds nothing is noted as well. The
        // views are copied into strings because the caller's text may be gone by the time the test
        // looks at them.
        asked_.push_back({hive, std::string(key), std::string(value)});
        return values_.Strings(hive, key, value);
    }
    std::vector<std::string> SubKeys(Hive hive, std::string_view key) const override {
        // An empty value name marks the entry as a listing; the checks after the search tell the
        // two kinds of question apart by it.
        asked_.push_back({hive, std::string(key), {}});
        return values_.SubKeys(hive, key);
    }

    struct Asked {
        Hive hive;
        std::string key;
        std::string value; // empty for a listing of sub-keys
    };
    // Hands out the live list, which grows with each further question, so the test reads it once
    // the search is done.
    const std::vector<Asked>& AskedFor() const noexcept { return asked_; }

  private:
    const MapRegistry& values_;
    // Mutable because the overridden functions are const and still have to record.
    mutable std::vector<Asked> asked_;
};

// Guards the filter used while reading a prefix's registry files. If the search began to ask for a
// key that IsWantedRegistryKey does not let through, that key would be dropped on reading and the
// search would find nothing under it, with no error. The test therefore collects the questions of
// a real search, writes each one into a registry file and reads that file through the filter.
TEST(FindInWindowsTest, APrefixsRegistryKeepsEveryKeyTheSearchAsksFor) {
    const TempFolder root;
    Write(root, {{{"c/Program Files (x86)/Steam/steamapps/libraryfolders.vdf", "x"}},
                 {{"prefix/dosdevices/c:", "@ROOT@/c"}}});
    MapRegistry values;
    // Gives the listing of GOG games one entry, so that the search can go on to ask for the values
    // of that game.
    values.Set(Hive::kMachine, std::string(kGogGamesKey) + "\\1207658691", "path", "C:\\GOG");
    values.Set(Hive::kUser, kShellFoldersKey, kAppDataValue, "C:\\users\\u");
    const RecordingRegistry registry(values);
    const PrefixDrives drives(root.Path() + "/prefix", registry);
    // The result does not matter here; the run is made for the questions that registry records.
    FindInWindows(registry, drives, {});
    // With nothing recorded, the loops below would have no work and the test would pass without
    // checking anything.
    ASSERT_FALSE(registry.AskedFor().empty());

    // Each key asked for, written into a prefix's registry files in both views, is read back.
    std::string text = "WINE REGISTRY Version 2\n";
    // substr(9) drops the leading "Software\", which is 9 characters: Software\Valve\Steam becomes
    // Software\Wow6432Node\Valve\Steam. Each key asked for must begin that way, and one shorter
    // than 9 characters would make substr throw.
    for (const auto& asked : registry.AskedFor())
        for (const std::string& key :
             {asked.key, "Software\\Wow6432Node\\" + asked.key.substr(9)}) {
            std::string escaped;
            for (const char c : key)
                escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
            // A listing has no value name, so "x" stands in to give the key some content. That
            // value lies in the listed key itself; in this text a sub-key comes from another
            // recorded key below it, such as that of the GOG game.
            text += "\n[" + escaped + "] 1700000000\n\"" +
                    (asked.value.empty() ? "x" : asked.value) + "\"=\"kept\"\n";
        }
    MapRegistry read;
    // All keys are read into the machine hive, whichever hive they were asked in, because only the
    // filter is being tested. The lookups below use the same hive for that reason.
    ReadWineRegistry(text, Hive::kMachine, read, IsWantedRegistryKey);
    // "kept" was written in both views of the registry, yet exactly one is expected, so equal
    // answers from the two views have to be merged.
    for (const auto& asked : registry.AskedFor()) {
        if (asked.value.empty())
            EXPECT_FALSE(read.SubKeys(Hive::kMachine, asked.key).empty()) << asked.key;
        else
            EXPECT_EQ(read.Strings(Hive::kMachine, asked.key, asked.value),
                      std::vector<std::string>{"kept"})
                << asked.key << " " << asked.value;
    }
    // And nothing else: a key no search asks for is skipped while reading.
    EXPECT_FALSE(IsWantedRegistryKey("software\\valve\\steamvr"));
    // Shares its beginning with the wanted Shell Folders key, up to and including currentversion,
    // so a filter that looked only at the leading part would let it in.
    EXPECT_FALSE(IsWantedRegistryKey("software\\microsoft\\windows\\currentversion\\uninstall"));
}

// The plain key holds an empty value and the Wow6432Node key a real one. Asking for the plain key,
// in lower case, must give the real one alone: both views are searched, letter case is ignored,
// and the empty value is left out instead of being returned as a path.
TEST(FindInWindowsTest, AnEmptyValueNamesNothing) {
    MapRegistry registry;
    registry.Set(Hive::kMachine, "Software\\Valve\\Steam", "InstallPath", "");
    registry.Set(Hive::kMachine, "Software\\Wow6432Node\\Valve\\Steam", "InstallPath", "D:\\S");
    EXPECT_EQ(registry.Strings(Hive::kMachine, "software\\valve\\steam", "installpath"),
              std::vector<std::string>{"D:\\S"});
}

// Which names survive a bound no longer depends on the order a folder lists them in, and a bound
// that cut something says so.
TEST(FindInLinuxHomeBoundsTest, ModFoldersAreLookedInByNameAndACutIsNoted) {
    // The first pass makes 200 empty folders and stays within the bound. The second makes 256 + 40
    // = 296, which pushes the folders late in the alphabet past it.
    for (const std::size_t emptyFolders : {std::size_t{200}, kMaxModFoldersLooked + 40}) {
        SCOPED_TRACE(emptyFolders);
        const TempFolder root;
        // Made in reverse name order, so that a listing in creation order would meet them last.
        for (const char* mod : {"zzmod", "osp", "cpma"})
            root.Write(std::string("home/.q3a/") + mod + "/q3config.cfg", kCfg);
        root.Write("home/.q3a/baseq3/q3config.cfg", kCfg);
        // The comparison comes before the decrement, so the body sees the indexes from
        // emptyFolders - 1 down to 0 although the counter is unsigned. Adding 1000 keeps each
        // number at four digits, which makes name order and number order the same.
        for (std::size_t i = emptyFolders; i-- > 0;)
            root.MakeFolder("home/.q3a/empty" + std::to_string(1000 + i));
        std::vector<std::string> notes;
        const auto found =
            Relative(FindInLinuxHome({root.Path() + "/home", {}, {}, {}}, &notes), root.Path());
        // The full result in name order, as it must be when nothing is cut; the other branch
        // shortens it to the first two rows.
        std::vector<Found> expected = {
            {Game::kQ3, "home/.q3a/baseq3/q3config.cfg", Place::kNativePort},
            {Game::kQ3, "home/.q3a/cpma/q3config.cfg", Place::kModFolder},
            {Game::kQ3, "home/.q3a/osp/q3config.cfg", Place::kModFolder},
            {Game::kQ3, "home/.q3a/zzmod/q3config.cfg", Place::kModFolder}};
        if (emptyFolders <= kMaxModFoldersLooked) {
            EXPECT_EQ(found, expected);
            // No note may appear when the bound was not reached, or the user would be told of a
            // cut that did not happen.
            EXPECT_EQ(notes, std::vector<std::string>{});
        } else {
            // 256 folders by name: cpma, the empty ones up to empty1254; osp and zzmod are past.
            expected.resize(2);
            // cpma takes one place and empty1000 to empty1254 take 255, which makes 256. So baseq3
            // is found without using up a place, and osp and zzmod, which sort after the empty
            // folders, are lost.
            EXPECT_EQ(found, expected);
            EXPECT_EQ(notes,
                      std::vector<std::string>{
                          root.Path() + "/home/.q3a: only the first 256 of its folders, "
                                        "in name order, were looked in for Quake III mods."});
        }
    }
}

TEST(FindInLinuxHomeBoundsTest, ListsAndGameFilesPastTheirBoundsAreNoted) {
    const TempFolder root;
    const std::string steam = "home/.local/share/Steam/steamapps/";
    // 1 << 20 is 1048576 bytes, exactly 1 MiB, so the text around the blanks takes the file over
    // the bound. Blanks between the braces keep the list well formed; size is the only reason to
    // refuse it.
    root.Write(steam + "libraryfolders.vdf",
               "\"libraryfolders\" {" + std::string(1 << 20, ' ') + "}");
    const std::string lutris = "home/.config/lutris/games/";
    // 64 << 10 is 65536 bytes, so the lines before the filler push the file past 64 KiB.
    root.Write(lutris + "big.yml", "game:\n  prefix: /p\n" + std::string(64 << 10, '#'));
    // Makes g100.yml to g229.yml, which with big.yml is 131 files against a bound of 128. big.yml
    // sorts before them, so it falls inside the bound and gets a note of its own for its size.
    for (int i = 0; i < 130; ++i)
        root.Write(lutris + "g" + std::to_string(100 + i) + ".yml", "game: {}\n");
    std::vector<std::string> notes;
    FindInLinuxHome({root.Path() + "/home", {}, {}, {}}, &notes);
    // The order of the notes counts too: the Steam list, then the cut in the Lutris folder, then
    // the oversized file in it. The substr takes off the trailing slash, because the note names
    // the folder without one.
    EXPECT_EQ(notes,
              (std::vector<std::string>{
                  root.Path() + "/" + steam + "libraryfolders.vdf: larger than 1 MiB, not read.",
                  root.Path() + "/" + lutris.substr(0, lutris.size() - 1) +
                      ": only the first 128 game files, in name order, were looked at.",
                  root.Path() + "/" + lutris + "big.yml: larger than 64 KiB, not read."}));
}

TEST(VirtualStoreTest, OnlyFoldersUnderProgramFilesHaveATwin) {
    // Ends in a backslash, and the results still have just one before VirtualStore.
    const std::string local = "C:\\Users\\u\\AppData\\Local\\";
    EXPECT_EQ(VirtualStoreFolder("C:\\Program Files (x86)\\Unreal Tournament\\System", local),
              "C:\\Users\\u\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Unreal "
              "Tournament\\System");
    // The twin lies in the user's local folder whatever drive the game is on, so d: vanishes from
    // the answer. Slashes turn into backslashes, while the letter case of "program files" stays as
    // it was given.
    EXPECT_EQ(VirtualStoreFolder("d:/program files/UT2004", local),
              "C:\\Users\\u\\AppData\\Local\\VirtualStore\\program files\\UT2004");
    // None of these lies under Program Files on a drive: another folder, a name that merely begins
    // the same, the bare drive, a path with a parent name, and a network share.
    for (const char* other : {"C:\\Games\\UT2004", "C:\\Program Files2\\UT", "C:\\",
                              "C:\\Program Files\\..\\UT", "\\\\server\\Program Files\\UT"})
        EXPECT_EQ(VirtualStoreFolder(other, local), std::nullopt) << other;
    // Without a local folder there is nowhere for a twin to be, so the answer is nothing rather
    // than a relative path.
    EXPECT_EQ(VirtualStoreFolder("C:\\Program Files\\UT", ""), std::nullopt);
}

// A source named under Program Files, on a fake machine whose drive C: holds the game's file and
// its copy in the user's VirtualStore, each written a given number of seconds after the other.
struct TwinCase {
    const char* name;
    Game game;
    std::string named;          // a Windows path
    std::string file;           // the game's file below C:, in the folder named
    std::optional<int> fileAge; // seconds before now; nothing: not there
    std::optional<int> twinAge;
    // Nothing here means that no twin is to be reported. Otherwise the flag in StoreTwin says
    // whether the twin is the copy that is read.
    std::optional<StoreTwin> expected; // the twin's path below the root
    // When true, the local folder is handed over as an empty string and only the registry names
    // it. When false, it is handed over directly and the registry names a wrong one.
    bool localAppDataFromRegistryOnly = false;
};

// Without this GoogleTest would print the parameter as raw bytes; the row's name is enough to find
// it in the table.
void PrintTo(const TwinCase& twinCase, std::ostream* out) {
    *out << twinCase.name;
}

class FindStoreTwinTest : public ::testing::TestWithParam<TwinCase> {};

TEST_P(FindStoreTwinTest, ReadsTheCopyTheGameReadsAndNotesAnOlderOne) {
    const TwinCase& c = GetParam();
    const TempFolder root;
    const std::string local = "c/users/u/AppData/Local";
    // Taken once for both files, so that equal ages give exactly equal times. The row
    // WrittenTogether depends on that.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    const auto written = [&root, now](const std::string& path, int age) {
        const std::string file = root.Write(path, kIni);
        // Set after the write, because writing the file gives it the current time.
        fs::last_write_time(file, now - std::chrono::seconds(age));
    };
    // Both folders are made even if a row leaves out one of the files, so such a row tests a
    // missing file and not a missing folder.
    const std::string folder = c.file.substr(0, c.file.rfind('/'));
    root.MakeFolder("c/" + folder);
    root.MakeFolder(local + "/VirtualStore/" + folder);
    if (c.fileAge)
        written("c/" + c.file, *c.fileAge);
    if (c.twinAge)
        written(local + "/VirtualStore/" + c.file, *c.twinAge);
    Write(root, {{}, {{"prefix/dosdevices/c:", "@ROOT@/c"}}});
    MapRegistry registry;
    // C:\elsewhere does not exist on the fake machine. In the rows that hand over the local
    // folder, a search that preferred the registry would find no twin and fail.
    registry.Set(Hive::kUser, kShellFoldersKey, kLocalAppDataValue,
                 c.localAppDataFromRegistryOnly ? "C:\\users\\u\\AppData\\Local" : "C:\\elsewhere");
    const PrefixDrives drives(root.Path() + "/prefix", registry);

    std::optional<StoreTwin> twin =
        FindStoreTwin(c.game, c.named, registry, drives,
                      c.localAppDataFromRegistryOnly ? "" : "C:\\users\\u\\AppData\\Local\\");
    // The path found runs through the link for drive C:. Resolving it and taking it relative to
    // the root gives the form the table uses, c/users/u/... and so on.
    if (twin)
        twin->path =
            fs::relative(fs::weakly_canonical(twin->path), fs::weakly_canonical(root.Path()))
                .string();
    // Comparing texts covers the path and the flag at once, turns "no twin" into a value like any
    // other, and makes a failure readable.
    const auto text = [](const std::optional<StoreTwin>& found) {
        return found ? found->path + (found->read ? " (read)" : " (not read)") : "(none)";
    };
    EXPECT_EQ(text(twin), text(c.expected));
}

const std::string kUT99File = "Program Files (x86)/Unreal Tournament/System/UnrealTournament.ini";
// Built from kUT99File, which has to stay above it: such strings are initialised from top to
// bottom within a file.
const std::string kUT99Twin = "c/users/u/AppData/Local/VirtualStore/" + kUT99File;
const std::string kUT99Folder = "C:\\Program Files (x86)\\Unreal Tournament\\System";

// The two numbers are ages in seconds, so the larger one is the older file. In TwinNewer the file
// is 100 seconds old and the twin 10, so the twin is read; TwinOlder swaps them, and the twin is
// reported but not read. Equal times go to the twin. Naming the game's System folder or the file
// itself gives the same answer, while a folder further up gives none.
INSTANTIATE_TEST_SUITE_P(
    Sources, FindStoreTwinTest,
    ::testing::Values(
        TwinCase{"TwinNewer", Game::kUT99, kUT99Folder, kUT99File, 100, 10,
                 StoreTwin{kUT99Twin, true}},
        // Run as administrator since: Windows wrote the file in Program Files itself.
        TwinCase{"TwinOlder", Game::kUT99, kUT99Folder, kUT99File, 10, 100,
                 StoreTwin{kUT99Twin, false}},
        TwinCase{"WrittenTogether", Game::kUT99, kUT99Folder, kUT99File, 10, 10,
                 StoreTwin{kUT99Twin, true}},
        // First run without administrator rights: the game's file was only ever made there.
        TwinCase{"OnlyTheTwin", Game::kUT99, kUT99Folder, kUT99File, std::nullopt, 10,
                 StoreTwin{kUT99Twin, true}},
        TwinCase{"NoTwin", Game::kUT99, kUT99Folder, kUT99File, 10, std::nullopt, std::nullopt},
        TwinCase{"TheFileNamed", Game::kUT99, kUT99Folder + "\\UnrealTournament.ini", kUT99File,
                 100, 10, StoreTwin{kUT99Twin, true}},
        TwinCase{"TheFileNamedInAnotherCaseWithSlashes", Game::kUT99,
                 "c:/program files (x86)/unreal tournament/system/unrealtournament.INI", kUT99File,
                 10, 100, StoreTwin{kUT99Twin, false}},
        TwinCase{"TheFileNamedIsNotThere", Game::kUT99, kUT99Folder + "\\UnrealTournament.ini",
                 kUT99File, std::nullopt, 10, StoreTwin{kUT99Twin, true}},
        TwinCase{"AFolderAboveTheGamesFile", Game::kUT99,
                 "C:\\Program Files (x86)\\Unreal Tournament", kUT99File, 100, 10, std::nullopt},
        TwinCase{"NotUnderProgramFiles", Game::kUT99, "C:\\UnrealTournament\\System",
                 "UnrealTournament/System/UnrealTournament.ini", 100, 10, std::nullopt},
        TwinCase{"UT2004", Game::kUT2004, "C:\\Program Files\\UT2004\\System",
                 "Program Files/UT2004/System/UT2004.ini", 100, 10,
                 StoreTwin{"c/users/u/AppData/Local/VirtualStore/Program Files/UT2004/System/"
                           "UT2004.ini",
                           true}},
        TwinCase{"Q3", Game::kQ3, "C:\\Program Files\\Quake III Arena\\baseq3\\q3config.cfg",
                 "Program Files/Quake III Arena/baseq3/q3config.cfg", 100, 10,
                 StoreTwin{"c/users/u/AppData/Local/VirtualStore/Program Files/Quake III "
                           "Arena/baseq3/q3config.cfg",
                           true}},
        TwinCase{"LocalAppDataFromTheRegistry", Game::kUT99, kUT99Folder, kUT99File, 100, 10,
                 StoreTwin{kUT99Twin, true}, true}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(WindowsPathTest, OnlyPlainPathsOnADriveLetter) {
    // Flattens a parsed path into one list, drive first, so that a single comparison checks
    // everything. "(none)" cannot be mistaken for a parsed path, whose first entry is a single
    // letter.
    const auto names = [](std::string_view path) -> std::vector<std::string> {
        const auto parsed = ParseWindowsPath(path);
        if (!parsed)
            return {"(none)"};
        std::vector<std::string> all{std::string(1, parsed->drive)};
        all.insert(all.end(), parsed->names.begin(), parsed->names.end());
        return all;
    };
    using Names = std::vector<std::string>;
    // The drive comes back in lower case, the names keep theirs, and the trailing backslash adds
    // no empty name.
    EXPECT_EQ(names("C:\\Games\\UT2004\\"), (Names{"c", "Games", "UT2004"}));
    // A doubled separator and a "." disappear without leaving a name behind.
    EXPECT_EQ(names("d:/program files (x86)//steam/./"),
              (Names{"d", "program files (x86)", "steam"}));
    EXPECT_EQ(names("E:"), (Names{"e"}));
    // Refused are, among others, a drive letter without a colon, a path relative to the drive's
    // current folder, shares and device paths, a digit as drive, a parent name and a control
    // character. Each must be rejected as a whole, with no part of it used.
    for (const char* refused :
         {"", "C", "C:relative", "\\\\server\\share", "\\\\?\\C:\\x", "\\\\.\\PhysicalDrive0",
          "1:\\x", "C:\\a\\..\\b", "C:\\a\\b\n", "/home/u"})
        EXPECT_EQ(names(refused), Names{"(none)"}) << refused;
    // The path is 3 + 1100 = 1103 characters long and otherwise plain, so its length alone must be
    // enough to refuse it.
    EXPECT_EQ(names("C:\\" + std::string(1100, 'a')), Names{"(none)"});
}

} // namespace
} // namespace quillmere::discovery
