#pragma once

#include <string_view>

// The settings files of the three games, spelt as the games write them: the names the readers
// look for, the command line's help and notes, and the window's captions and pickers show.
namespace quillmere::conversion {

inline constexpr std::string_view kUT2004FileName = "UT2004.ini";
// The name a UT2004 folder's path ends in: lower case, as the program always joined it (a file
// system that ignores letter case finds the game's file by it; see GameFilePath for the others).
inline constexpr std::string_view kUT2004FileNameInPaths = "ut2004.ini";
inline constexpr std::string_view kUT99FileName = "UnrealTournament.ini";
inline constexpr std::string_view kQ3FileName = "q3config.cfg";

} // namespace quillmere::conversion
