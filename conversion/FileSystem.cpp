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
    // The fields' captions ask for the path to the file, and users give it.
    if (EqualsIgnoringAsciiCase(LastName(folder), fileName) && IsExistingFile(folder))
        return folder;
    return platform::FindInFolder(folder, fileName, gameSpelling);
}

} // namespace quillmere::conversion
