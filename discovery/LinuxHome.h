#pragma once

#include "discovery/FoundFile.h"

#include <string>
#include <vector>

namespace quillmere::discovery {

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
// UT99, Q3), then most likely first; each file once, even when two places reach it. When notes is
// given, it receives a text for each bound that left something out.
std::vector<FoundFile> FindInLinuxHome(const LinuxEnvironment& environment,
                                       std::vector<std::string>* notes = nullptr);

} // namespace quillmere::discovery
