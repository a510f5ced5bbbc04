#pragma once

#include <string>
#include <vector>

namespace quillmere::cli {

// A word where the user would otherwise wonder why a source gave nothing: a folder or file named
// on the command line that is not there, or a folder without the game's file. One note per such
// source, in the order UT2004, UT99, Q3, each the path as given, ": " and the reason ("no such
// folder.", "not a folder.", "no UT2004.ini in this folder.", "no such file.", "not a file.").
// Each says only what is known: "cannot be opened: access denied." when a folder on the way (or
// the folder itself) may not be entered, and "cannot be listed." for a folder that may be entered
// but not listed, where the game's file may be under another letter case. None for an empty path,
// nor for a source that names a readable file; nothing is thrown.
std::vector<std::string> MissingInputNotes(const std::string& ut2004Folder,
                                           const std::string& ut99Folder,
                                           const std::string& q3File);

} // namespace quillmere::cli
