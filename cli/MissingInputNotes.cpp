/*
 * Finds out why each of the three sources would give nothing and words the answer for the user.
 * MissingInputNotes gets a MissingInput value for each source and hands it to Note, which appends
 * at most one line to the shared list, so the order of the calls is the order of the notes.
 */
#include "cli/MissingInputNotes.h"

#include "conversion/GameFileNames.h"
#include "conversion/MissingInput.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"

#include <string_view>

namespace quillmere::cli {

namespace {

using conversion::MissingInput;

void Note(std::vector<std::string>& notes, const std::string& path, MissingInput why,
          std::string_view fileName) {
    std::string reason;
    switch (why) {
    // Returns before the push_back below, so a source with nothing to explain leaves no line, not
    // even an empty one.
    case MissingInput::kNone:
        return;
    case MissingInput::kNoSuchFolder:
        reason = "no such folder.";
        break;
    case MissingInput::kNotAFolder:
        reason = "not a folder.";
        break;
    case MissingInput::kNoGameFile:
        // The one reason that uses fileName; the others speak of the path alone.
        reason = "no " + std::string(fileName) + " in this folder.";
        break;
    case MissingInput::kAccessDenied:
        reason = "cannot be opened: access denied.";
        break;
    case MissingInput::kCannotBeListed:
        reason = "cannot be listed.";
        break;
    case MissingInput::kNoSuchFile:
        reason = "no such file.";
        break;
    case MissingInput::kNotAFile:
        reason = "not a file.";
        break;
    }
    notes.push_back(path + ": " + reason);
}

} // namespace

std::vector<std::string> MissingInputNotes(const std::string& ut2004Folder,
                                           const std::string& ut99Folder,
                                           const std::string& q3File) {
    std::vector<std::string> notes;
    Note(notes, ut2004Folder,
         conversion::WhyFolderGivesNothing(ut2004Folder, conversion::UT2004FilePath(ut2004Folder)),
         conversion::kUT2004FileName);
    Note(notes, ut99Folder,
         conversion::WhyFolderGivesNothing(ut99Folder, conversion::UT99FilePath(ut99Folder)),
         conversion::kUT99FileName);
    // This source is itself a file, so there is no path inside a folder to work out first.
    Note(notes, q3File, conversion::WhyFileGivesNothing(q3File), conversion::kQ3FileName);
    return notes;
}

} // namespace quillmere::cli
