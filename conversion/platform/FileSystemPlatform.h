#pragma once

#include "conversion/FolderListing.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What each platform's file services give their platform-independent halves (GameFilePath,
// ListFolder).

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

// The names of the entries of that kind in folder that keep (when given) takes, in the order the
// folder lists them, from at most kMaxEntriesListed entries looked at; more is set when the
// folder had entries past that bound. Nothing for a folder that cannot be listed.
struct ListedEntries {
    std::vector<std::string> names;
    bool more = false;
};
ListedEntries ListEntries(const std::string& folder, EntryKind kind,
                          const std::function<bool(std::string_view name)>& keep);

// What looking a path up (links followed) found: nothing there, a folder, or something else that
// is there. denied when the system refused to say, because a folder on the way (or the path
// itself) may not be entered; then nothing is known of what lies behind it. Never fails.
enum class PathKind { kNothing, kFolder, kOther };
struct PathLookup {
    PathKind kind = PathKind::kNothing;
    bool denied = false;
};
PathLookup LookUpPath(const std::string& path);

// Whether folder's names can be read (an empty folder's included). Never fails.
bool CanListFolder(const std::string& folder);

} // namespace quillmere::conversion::platform

namespace quillmere::conversion {

// folder, the platform's separator and name, with nothing added, removed or checked.
std::string JoinPath(const std::string& folder, std::string_view name);

} // namespace quillmere::conversion
