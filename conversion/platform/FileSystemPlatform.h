#pragma once

#include <string>
#include <string_view>

// What each platform's file services give the platform-independent half of GameFilePath.

namespace quillmere::conversion::platform {

// The character that separates a folder from a name inside it.
extern const char kPathSeparator;
// Every character after which a path's last name begins ("\\", "/" and a drive's ":" on
// Windows).
extern const std::string_view kNameSeparators;

// The path of fileName inside folder (not empty), found the way the platform's file system needs:
// on one that ignores letter case the name as it is; on one that does not the exact name, else
// gameSpelling (the name as the game writes it, which needs no listing of the folder), else the
// first name in byte order that matches ignoring ASCII case.
std::string FindInFolder(const std::string& folder, std::string_view fileName,
                         std::string_view gameSpelling);

} // namespace quillmere::conversion::platform

namespace quillmere::conversion {

// folder, the platform's separator and name, with nothing added, removed or checked.
std::string JoinPath(const std::string& folder, std::string_view name);

} // namespace quillmere::conversion
