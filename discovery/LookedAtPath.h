#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere::discovery {

// True when one of the path's "/"-separated names is "..".
bool NamesParentFolder(std::string_view path);

// Whether a folder that outside text names (a library list, a Lutris game file, an environment
// variable) is looked at: an absolute host path that names no parent folder, on a drive that is
// looked at (not a network mount), and an existing folder.
bool IsLookedAt(const std::string& path);

// The existing folder below folder named name in any ASCII letter case: the name as written when
// that folder is there, else the first match in byte order; nothing when there is none. Games and
// stores written for Windows name their folders in letter cases the host may not share.
std::optional<std::string> SubfolderIgnoringCase(const std::string& folder, std::string_view name);

} // namespace quillmere::discovery
