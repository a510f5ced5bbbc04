#include "cli/MissingInputNotes.h"

#include "conversion/FileSystem.h"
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

fs::file_status Status(const std::string& path) {
    std::error_code error;
    return fs::status(FileSystemPath(path), error);
}

void NoteFolder(std::vector<std::string>& notes, const std::string& folder,
                const std::string& gameFile, std::string_view fileName) {
    if (folder.empty() || conversion::IsExistingFile(gameFile))
        return;
    const fs::file_status status = Status(folder);
    if (!fs::exists(status))
        notes.push_back(folder + ": no such folder.");
    else if (!fs::is_directory(status))
        notes.push_back(folder + ": not a folder.");
    else
        notes.push_back(folder + ": no " + std::string(fileName) + " in this folder.");
}

} // namespace

std::vector<std::string> MissingInputNotes(const std::string& ut2004Folder,
                                           const std::string& ut99Folder,
                                           const std::string& q3File) {
    std::vector<std::string> notes;
    NoteFolder(notes, ut2004Folder, conversion::UT2004FilePath(ut2004Folder), "UT2004.ini");
    NoteFolder(notes, ut99Folder, conversion::UT99FilePath(ut99Folder), "UnrealTournament.ini");
    if (!q3File.empty() && !conversion::IsExistingFile(q3File))
        notes.push_back(q3File +
                        (fs::exists(Status(q3File)) ? ": not a file." : ": no such file."));
    return notes;
}

} // namespace quillmere::cli
