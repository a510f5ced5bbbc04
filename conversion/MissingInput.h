#pragma once

#include <string>

namespace quillmere::conversion {

// Why a source the user named gives no entries, as far as can be told without reading it: the
// one rule behind the command line's notes and the window's balloons, each of which words it in
// its own language. Each reason says only what is known: kAccessDenied when a folder on the way
// (or the folder itself) may not be entered, kCannotBeListed for a folder that may be entered but
// not listed, where the game's file may be under another letter case.
enum class MissingInput {
    kNone,           // nothing named, or a file that will be read
    kNoSuchFolder,   // a game folder that is not there
    kNotAFolder,     // a game folder that names something else
    kNoGameFile,     // a folder without the game's file
    kAccessDenied,   // a folder or file behind a folder that may not be entered
    kCannotBeListed, // a folder whose names cannot be read
    kNoSuchFile,     // the Q3 file that is not there
    kNotAFile,       // the Q3 file that names something else
};

// For a game folder (or the game's file itself) and the path of the game's file in it, as
// UT2004FilePath or UT99FilePath give it. Empty folder: kNone.
MissingInput WhyFolderGivesNothing(const std::string& folder, const std::string& gameFile);

// For the Q3 file. Empty path: kNone.
MissingInput WhyFileGivesNothing(const std::string& file);

} // namespace quillmere::conversion
