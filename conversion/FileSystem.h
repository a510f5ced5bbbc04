#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::conversion {

// True when path names an existing regular file (links followed). False for an empty path, for
// nothing at all, and for a folder, FIFO, socket or device: opening one of those would hang a run
// or never end it. Never fails.
bool IsExistingFile(const std::string& path);

// When the file at path (links followed) was last written, as a count that grows with time on this
// system: for telling which of two files is newer, not for showing. Nothing when it cannot be told.
// (Not std::filesystem, which brings the standard library's whole locale machinery into the
// Windows window.)
std::optional<std::int64_t> LastWriteTime(const std::string& path);

// Where a game keeps its file inside the folder the user named: the folder text unchanged, the
// platform's separator and the file name. An empty folder names no game folder and gives "".
// A "folder" that is an existing regular file of the game file's name, in any letter case, is
// that file itself, returned unchanged: the user named the file rather than its folder. When the
// path names the game's file in a letter case the file does not have ("System/UT2004.ini" where
// the file is ut2004.ini), the file is looked for in its folder as below, and taken when found.
// The games ignore letter case in file names, so on a file system that does not, when the exact
// name is not there, the name as the game spells it (gameSpelling, when given) is tried, and then
// a file whose name matches ignoring ASCII case (the first one in byte order when several match).
// The spelling is tried first because a folder may be entered without being listed.
std::string GameFilePath(const std::string& folder, std::string_view fileName,
                         std::string_view gameSpelling = {});

} // namespace quillmere::conversion
