#include "conversion/FileSystem.h"

#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"

namespace quillmere::conversion {

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    path += platform::kPathSeparator;
    path += name;
    return path;
}

namespace {

std::string_view LastName(std::string_view path) {
    const std::size_t separator = path.find_last_of(platform::kNameSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

} // namespace

std::string GameFilePath(const std::string& folder, std::string_view fileName,
                         std::string_view gameSpelling) {
    if (folder.empty())
        return {};
    // The fields' captions ask for the path to the file, and users give it, not always in the
    // letter case the file has on a file system that keeps it apart.
    const std::string_view lastName = LastName(folder);
    if (EqualsIgnoringAsciiCase(lastName, fileName)) {
        if (IsExistingFile(folder))
            return folder;
        const std::size_t nameStart = folder.size() - lastName.size();
        if (nameStart > 0 && folder[nameStart - 1] == platform::kPathSeparator) {
            // "/UT2004.ini" lies in "/", "a/UT2004.ini" in "a".
            const std::string parent = folder.substr(0, nameStart > 1 ? nameStart - 1 : 1);
            std::string inParent = platform::FindInFolder(parent, fileName, gameSpelling);
            if (IsExistingFile(inParent))
                return inParent;
        }
    }
    return platform::FindInFolder(folder, fileName, gameSpelling);
}

} // namespace quillmere::conversion
