/*
 * Builds small fake machines in a temporary folder and checks which torvix.ini files the two
 * searches return, in what order, and whether a registry entry or a default folder led to each.
 * Registry data comes either from a MapRegistry filled by hand or from the system.reg text that
 * RegistryFile writes. Relative then strips the temporary path from the results, so one EXPECT_EQ
 * on a list of Found covers paths, origin, prefix and order together.
 */
#include "discovery/TorvixInPrefixes.h"

#include "discovery/MapRegistry.h"
#include "discovery/PrefixDrives.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::discovery {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A found file with its paths relative to the fake machine's root (links resolved).
struct Found {
    std::string path;
    Place place;
    // The defaults let expected lists for plain Windows drives leave out both prefix fields.
    Prefix prefixKind = Prefix::kNone;
    std::string prefix = {};

    // Compares all four fields, so a file found in the right place but with the wrong origin still
    // fails.
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; both enums
// show as their numbers.
void PrintTo(const Found& found, std::ostream* out) {
    *out << found.path << " (" << static_cast<int>(found.place) << ", prefix "
         << static_cast<int>(found.prefixKind) << ' ' << found.prefix << ')';
}

// Keeps the order of the results, since the tests check it. A path outside the root comes back
// whole, which makes it stand out in a failed comparison.
std::vector<Found> Relative(const std::vector<FoundTorvixIni>& files, const TempFolder& root) {
    // The root is resolved as well, because the temporary folder may itself lie behind a link. The
    // closing slash keeps a sibling folder whose name merely begins the same from matching.
    const std::string base = fs::weakly_canonical(root.Path()).string() + "/";
    const auto strip = [&base](const std::string& path) {
        // Resolving links turns prefix/dosdevices/d:/Tools/TV/torvix.ini into
        // d/Tools/TV/torvix.ini. An empty prefix stays empty.
        const std::string real = path.empty() ? path : fs::weakly_canonical(path).string();
        return real.starts_with(base) ? real.substr(base.size()) : real;
    };
    std::vector<Found> relative;
    relative.reserve(files.size());
    for (const FoundTorvixIni& file : files)
        relative.push_back({strip(file.path), file.place, file.prefixKind, strip(file.prefix)});
    return relative;
}

// The target is stored as given, so callers pass an absolute path; a relative one would be
// resolved from the link's own folder.
void Link(const TempFolder& root, const std::string& link, const std::string& target) {
    const fs::path path = fs::path(root.Path()) / link;
    fs::create_directories(path.parent_path());
    fs::create_symlink(target, path);
}

// A Wine registry file with string values: {key, name, value} with single backslashes.
std::string RegistryFile(const std::vector<std::array<std::string, 3>>& values) {
    // Puts a backslash before each backslash and quote, so C:\Torvix becomes C:\\Torvix in the
    // file.
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c == '\\' || c == '"')
                out += '\\';
            out += c;
        }
        return out;
    };
    std::string text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n";
    // Every value gets a key header of its own, so a key with two values appears as two sections
    // of the same name, which the reader has to bring together.
    for (const auto& [key, name, value] : values)
        text += "\n[" + escaped(key) + "] 1700000000\n#time=1d\n\"" + escaped(name) + "\"=\"" +
                escaped(value) + "\"\n";
    return text;
}

constexpr const char* kIni = "[Address]\r\n";
constexpr const char* kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Both constants end in a backslash, so a test only appends the name of the entry's subkey.
constexpr const char* kUninstall32 =
    "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

TEST(FindTorvixInWindowsTest, UninstallEntriesFirstThenTorvixFoldersUnderProgramFiles) {
    const TempFolder root;
    root.Write("d/Tools/TV/torvix.ini", kIni);
    root.Write("e/Torvix/TORVIX.INI", kIni); // any letter case
    root.Write("c/Program Files (x86)/Torvix Server/torvix.ini", kIni);
    root.Write("c/Program Files/torvix/Torvix.ini", kIni);
    // Reached by an uninstall entry too: listed once, as found first.
    root.Write("c/Program Files/Torvix 3/torvix.ini", kIni);
    // Not Torvix's: another program's entry, another folder, a folder deeper down.
    root.Write("d/Other/torvix.ini", kIni);
    root.Write("c/Program Files/Other/torvix.ini", kIni);
    root.Write("c/Program Files/Tools/Torvix/torvix.ini", kIni);
    // A Torvix folder without the file gives nothing.
    root.MakeFolder("c/Program Files/Torvix Empty");
    Link(root, "prefix/dosdevices/c:", root.Path() + "/c");
    Link(root, "prefix/dosdevices/d:", root.Path() + "/d");
    Link(root, "prefix/dosdevices/e:", root.Path() + "/e");

    MapRegistry registry;
    // Sets the two values the search needs from an entry: the name to recognise it by and the
    // folder to look in.
    const auto entry = [&registry](Hive hive, const std::string& key, const char* name,
                                   const char* location) {
        registry.Set(hive, key, "DisplayName", name);
        registry.Set(hive, key, "InstallLocation", location);
    };
    // The subkey name says nothing about the program, so only DisplayName can identify this entry.
    entry(Hive::kMachine, std::string(kUninstall32) + "{1234}", "Torvix 2.1", "D:\\Tools\\TV");
    // Covers a display name in capitals and a location that ends in a backslash.
    entry(Hive::kUser, std::string(kUninstall) + "torvix", "TORVIX server tool", "E:\\Torvix\\");
    // The display name contains Torvix but does not begin with it, so d/Other must not be listed.
    entry(Hive::kMachine, std::string(kUninstall) + "Other", "Other (Torvix add-on)", "D:\\Other");
    entry(Hive::kMachine, std::string(kUninstall) + "Torvix3", "Torvix 3",
          "C:\\Program Files\\Torvix 3");
    // A network share has no drive letter to map to a folder, so this entry yields no file.
    entry(Hive::kMachine, std::string(kUninstall) + "Network", "Torvix", "\\\\server\\Torvix");
    const PrefixDrives drives(root.Path() + "/prefix", registry);

    // The machine's entries (native view, then the 32-bit one), then the user's; then the
    // folders under Program Files in byte order. The file reached twice is listed once.
    const std::vector<Found> expected = {
        {"c/Program Files/Torvix 3/torvix.ini", Place::kRegistry},
        {"d/Tools/TV/torvix.ini", Place::kRegistry},
        {"e/Torvix/TORVIX.INI", Place::kRegistry},
        {"c/Program Files/torvix/Torvix.ini", Place::kDefaultFolder},
        {"c/Program Files (x86)/Torvix Server/torvix.ini", Place::kDefaultFolder},
    };
    EXPECT_EQ(Relative(FindTorvixInWindows(registry, drives), root), expected);
}

TEST(FindTorvixInLinuxHomeTest, LooksInsideEveryWinePrefix) {
    const TempFolder root;
    // ~/.wine, installed with an uninstall entry in a folder of its own choice.
    root.Write(
        "home/.wine/system.reg",
        RegistryFile({{std::string(kUninstall) + "Torvix", "DisplayName", "Torvix"},
                      {std::string(kUninstall) + "Torvix", "InstallLocation", "C:\\Torvix Tool"}}));
    // The folder is outside Program Files, so only the uninstall entry can lead here. The prefix
    // has no dosdevices links, so C: must resolve to drive_c.
    root.Write("home/.wine/drive_c/Torvix Tool/torvix.ini", kIni);
    // $WINEPREFIX, unpacked under Program Files without an entry.
    root.Write("elsewhere/drive_c/Program Files (x86)/Torvix/torvix.ini", kIni);
    // A Lutris game prefix without Torvix.
    root.Write("home/Games/ut2004/drive_c/UT2004/System/UT2004.ini", "[Engine.GameEngine]\n");

    // The first field is the home folder and the second the value of $WINEPREFIX; the rest stay
    // empty.
    const LinuxEnvironment environment{root.Path() + "/home", root.Path() + "/elsewhere", {}, {}};
    const std::vector<Found> expected = {
        {"elsewhere/drive_c/Program Files (x86)/Torvix/torvix.ini", Place::kDefaultFolder,
         Prefix::kWine, "elsewhere"},
        {"home/.wine/drive_c/Torvix Tool/torvix.ini", Place::kRegistry, Prefix::kWine,
         "home/.wine"},
    };
    // The $WINEPREFIX result is expected ahead of the one from ~/.wine.
    EXPECT_EQ(Relative(FindTorvixInLinuxHome(environment), root), expected);
    // The last result is the one from ~/.wine; its text names the prefix by its full path.
    EXPECT_EQ(WhereText(FindTorvixInLinuxHome(environment).back()),
              "uninstall entry in Wine prefix " + root.Path() + "/home/.wine");
}

// The file sits in a Torvix folder directly under home, which is not a Wine prefix, so it must not
// be picked up.
TEST(FindTorvixInLinuxHomeTest, NoPrefixNoFile) {
    const TempFolder root;
    root.Write("home/Torvix/torvix.ini", kIni);
    EXPECT_TRUE(FindTorvixInLinuxHome({root.Path() + "/home", {}, {}, {}}).empty());
}

} // namespace
} // namespace quillmere::discovery
