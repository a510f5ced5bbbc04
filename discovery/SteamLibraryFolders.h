#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// The most Steam libraries taken from one file, and the most nesting, tokens and bytes of a
// value read: a damaged or hostile file costs time and memory in proportion to its size, never
// more, and then only up to these.
constexpr std::size_t kMaxSteamLibraries = 64;
constexpr std::size_t kMaxKeyValuesDepth = 32;
constexpr std::size_t kMaxKeyValuesTokens = 200000;
constexpr std::size_t kMaxKeyValuesString = 4096;

// The library folders that Steam's libraryfolders.vdf (text KeyValues) lists, in the file's
// order, each once: the newer form's "path" of each numbered block inside "libraryfolders", and
// the older form's numbered values inside "LibraryFolders" (root names in any letter case).
// Escapes (\\, \", \n, \t) are undone. Damaged text gives what was read before the damage;
// empty paths and paths longer than kMaxKeyValuesString are left out. Never fails.
std::vector<std::string> SteamLibraryFolders(std::string_view vdfText);

} // namespace quillmere::discovery
