#include "conversion/FileSystem.h"

#include "conversion/platform/FileSystemPlatform.h"

namespace quillmere::conversion {

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    path += platform::kPathSeparator;
    path += name;
    return path;
}

std::string GameFilePath(const std::string& folder, std::string_view fileName) {
    if (folder.empty())
        return {};
    return platform::FindInFolder(folder, fileName);
}

} // namespace quillmere::conversion
