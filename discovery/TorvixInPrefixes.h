#pragma once

#include "discovery/LinuxHome.h"
#include "discovery/TorvixIniFinder.h"

#include <string>
#include <vector>

// torvix.ini on Linux: the Windows places of TorvixIniFinder.h inside the Wine prefixes.
namespace quillmere::discovery {

// The Windows places inside a Wine or Proton prefix, its registry read from its system.reg and
// user.reg and its drive letters from its dosdevices folder.
std::vector<FoundTorvixIni> FindTorvixInPrefix(const std::string& prefix, Prefix prefixKind);

// The Linux places: inside every Wine prefix the games' search looks into (LinuxWinePrefixes).
std::vector<FoundTorvixIni> FindTorvixInLinuxHome(const LinuxEnvironment& environment);

} // namespace quillmere::discovery
