#include "conversion/MissingInput.h"

#include "conversion/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace quillmere::conversion {

namespace {

namespace fs = std::filesystem;

// The conversion keeps paths as UTF-8 on Windows and as the file system's bytes elsewhere.
fs::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
    return fs::path(std::u8string(path.begin(), path.end()));
#else
    return fs::path(path);
#endif
}

// What looking a path up found; denied when a folder on the way may not be entered, so that
// nothing is known of what lies behind it.
struct Lookup {
    fs::file_status status;
    bool denied = false;
};

Lookup LookUp(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(FileSystemPath(path), error);
    return {status, error == std::errc::permission_denied};
}

// Whether the folder's names can be read: the game's file may be there in another letter case.
bool CanBeListed(const std::string& folder) {
    std::error_code error;
    const fs::directory_iterator names(FileSystemPath(folder), error);
    return !error;
}

} // namespace

MissingInput WhyFolderGivesNothing(const std::string& folder, const std::string& gameFile) {
    if (folder.empty() || IsExistingFile(gameFile))
        return MissingInput::kNone;
    const Lookup found = LookUp(folder);
    // Denied: the folder itself, or a folder that may not be entered.
    if (found.denied || (fs::is_directory(found.status) && LookUp(gameFile).denied))
        return MissingInput::kAccessDenied;
    if (!fs::exists(found.status))
        return MissingInput::kNoSuchFolder;
    if (!fs::is_directory(found.status))
        return MissingInput::kNotAFolder;
    if (!CanBeListed(folder))
        return MissingInput::kCannotBeListed;
    return MissingInput::kNoGameFile;
}

MissingInput WhyFileGivesNothing(const std::string& file) {
    if (file.empty() || IsExistingFile(file))
        return MissingInput::kNone;
    const Lookup found = LookUp(file);
    if (found.denied)
        return MissingInput::kAccessDenied;
    return fs::exists(found.status) ? MissingInput::kNotAFile : MissingInput::kNoSuchFile;
}

} // namespace quillmere::conversion
