#pragma once

#include "discovery/FoundFile.h"
#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::discovery {

// The most files one search lists.
constexpr std::size_t kMaxFoundFiles = 256;

// What the Linux places depend on: the home folder and the variables that move its parts.
struct LinuxEnvironment {
    std::string home;          // $HOME
    std::string winePrefix;    // $WINEPREFIX, empty when not set
    std::string xdgDataHome;   // $XDG_DATA_HOME, empty for ~/.local/share
    std::string xdgConfigHome; // $XDG_CONFIG_HOME, empty for ~/.config
};

// The settings files of the three games on a Linux machine: the native ports' and source ports'
// folders in the home folder, every Steam root and every library it lists (the games run there
// through Proton and write beside the game), the Proton prefixes of the games in those libraries
// and the Wine prefixes ($WINEPREFIX, ~/.wine, Lutris's ~/Games and the prefixes its game files
// name, Bottles, PlayOnLinux), inside which the Windows places apply. Ordered by game (UT2004,
// UT99, Q3), then most likely first; each file once, even when two places reach it.
std::vector<FoundFile> FindInLinuxHome(const LinuxEnvironment& environment);

// The Wine prefixes of the usual managers, each once: $WINEPREFIX, ~/.wine, Lutris's default
// folder for its games (~/Games/<game>) and the prefixes its game files name, Bottles' bottles
// (native and Flatpak) and PlayOnLinux's prefixes. A folder counts when it has a system.reg or a
// drive_c.
std::vector<std::string> LinuxWinePrefixes(const LinuxEnvironment& environment);

// The Windows places, read through the registry and drives given: the games' install keys, the
// user folders newer engines write to, Steam's libraries, GOG's entries and the installers'
// default folders on every fixed drive; Quake III mod folders beside baseq3. appData is the
// user's application data folder as a Windows path when known apart from the registry (empty
// otherwise). Found files carry prefixKind and prefix.
std::vector<FoundFile> FindInWindows(const Registry& registry, const WindowsDrives& drives,
                                     const std::string& appData, Prefix prefixKind = Prefix::kNone,
                                     const std::string& prefix = {});

// The Windows places inside a Wine or Proton prefix, with its registry read from its system.reg
// and user.reg and its drive letters from its dosdevices folder.
std::vector<FoundFile> FindInPrefix(const std::string& prefix, Prefix prefixKind);

// The games' settings files on this machine: the Windows places on Windows, the Linux places
// elsewhere.
std::vector<FoundFile> FindGameFiles();

} // namespace quillmere::discovery
