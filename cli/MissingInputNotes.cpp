#include "cli/MissingInputNotes.h"

#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quillmere::cli {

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

constexpr std::string_view kDenied = ": cannot be opened: access denied.";

void NoteFolder(std::vector<std::string>& notes, const std::string& folder,
                const std::string& gameFile, std::string_view fileName) {
    if (folder.empty() || conversion::IsExistingFile(gameFile))
        return;
    const Lookup found = LookUp(folder);
    // Denied: the folder itself, or a folder that may not be entered.
    if (found.denied || (fs::is_directory(found.status) && LookUp(gameFile).denied))
        notes.push_back(folder + std::string(kDenied));
    else if (!fs::exists(found.status))
        notes.push_back(folder + ": no such folder.");
    else if (!fs::is_directory(found.status))
        notes.push_back(folder + ": not a folder.");
    else if (!CanBeListed(folder))
        notes.push_back(folder + ": cannot be listed.");
    else
        notes.push_back(folder + ": no " + std::string(fileName) + " in this folder.");
}

} // namespace

std::vector<std::string> MissingInputNotes(const std::string& ut2004Folder,
                                           const std::string& ut99Folder,
                                           const std::string& q3File) {
    std::vector<std::string> notes;
    NoteFolder(notes, ut2004Folder, conversion::UT2004FilePath(ut2004Folder),
               conversion::kUT2004FileName);
    NoteFolder(notes, ut99Folder, conversion::UT99FilePath(ut99Folder), conversion::kUT99FileName);
    if (!q3File.empty() && !conversion::IsExistingFile(q3File)) {
        const Lookup found = LookUp(q3File);
        notes.push_back(q3File + std::string(found.denied               ? kDenied
                                             : fs::exists(found.status) ? ": not a file."
                                                                        : ": no such file."));
    }
    return notes;
}

} // namespace quillmere::cli
