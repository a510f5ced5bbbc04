#include "conversion/MissingInput.h"

#include "conversion/FileSystem.h"
#include "conversion/platform/FileSystemPlatform.h"

namespace quillmere::conversion {

// The platform's own calls rather than std::filesystem: its paths would bring the standard
// library's whole locale machinery into every program, the window's single file included.
using platform::PathKind;

MissingInput WhyFolderGivesNothing(const std::string& folder, const std::string& gameFile) {
    if (folder.empty() || IsExistingFile(gameFile))
        return MissingInput::kNone;
    const platform::PathLookup found = platform::LookUpPath(folder);
    // Denied: the folder itself, or a folder that may not be entered.
    if (found.denied || (found.kind == PathKind::kFolder && platform::LookUpPath(gameFile).denied))
        return MissingInput::kAccessDenied;
    if (found.kind == PathKind::kNothing)
        return MissingInput::kNoSuchFolder;
    if (found.kind != PathKind::kFolder)
        return MissingInput::kNotAFolder;
    // The game's file may be there in another letter case, which only a listing would find.
    if (!platform::CanListFolder(folder))
        return MissingInput::kCannotBeListed;
    return MissingInput::kNoGameFile;
}

MissingInput WhyFileGivesNothing(const std::string& file) {
    if (file.empty() || IsExistingFile(file))
        return MissingInput::kNone;
    const platform::PathLookup found = platform::LookUpPath(file);
    if (found.denied)
        return MissingInput::kAccessDenied;
    return found.kind == PathKind::kNothing ? MissingInput::kNoSuchFile : MissingInput::kNotAFile;
}

} // namespace quillmere::conversion
