#pragma once

#include "discovery/FoundFileCollector.h"
#include "discovery/LinuxHome.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::discovery {

// The most Wine prefixes looked in, the most Lutris game files read from one folder, and the
// largest one read.
constexpr std::size_t kMaxPrefixes = 64;
constexpr std::size_t kMaxLutrisGames = 128;
constexpr std::size_t kMaxLutrisFileBytes = 64 << 10;

// The Wine prefixes of the usual managers, each once: $WINEPREFIX, ~/.wine, Lutris's default
// folder for its games (~/Games/<game>) and the prefixes its game files name (in its folders in
// the configuration and data homes, native and Flatpak), Bottles' bottles (native and Flatpak)
// and PlayOnLinux's prefixes. A prefix has its registry (system.reg) or at least its C: drive.
// Bounds that cut something are noted into found.
std::vector<std::string> LinuxWinePrefixes(const LinuxEnvironment& environment,
                                           FoundFileCollector& found);

} // namespace quillmere::discovery
