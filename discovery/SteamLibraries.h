#pragma once

#include "discovery/FoundFileCollector.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::discovery {

// The largest libraryfolders.vdf read.
constexpr std::size_t kMaxVdfBytes = 1 << 20;

// Where a root or a library, as Steam or the registry writes it, is on this machine: the existing
// host folder it names, or nothing when it is not looked at.
using HostFolderOf = std::function<std::optional<std::string>(const std::string& written)>;

// Steam's libraries, as host folders: each root that is there (a root is a library too), then
// every library its libraryfolders.vdf lists (in steamapps or config, in any letter case); each
// once, by identity, in that order. A list over kMaxVdfBytes is not read, and noted.
std::vector<std::string> SteamLibraries(const std::vector<std::string>& roots,
                                        const HostFolderOf& hostFolder, FoundFileCollector& found);

// Each game's folder in each library (steamapps/common/<game>, in any letter case), into found.
void FindInSteamLibraries(const std::vector<std::string>& libraries, FoundFileCollector& found);

// A library's steamapps folder, in any letter case (older clients wrote SteamApps).
std::optional<std::string> SteamAppsOf(const std::string& library);

} // namespace quillmere::discovery
