/*
 * Tests and resolves folder paths before the search enters them, working on the text first and
 * then on the file system.
 */
#include "discovery/LookedAtPath.h"

#include "conversion/FolderListing.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>

namespace quillmere::discovery {

bool NamesParentFolder(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last name find gives npos, which min turns into the size, so the next start is
        // past the end and the loop stops. "/a/../b" is read as "", "a", ".." and returns true;
        // "/a..b" returns false.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

bool IsLookedAt(const std::string& path) {
    return path.starts_with('/') && !NamesParentFolder(path) && platform::IsOnProbedDrive(path) &&
           platform::IsFolder(path);
}

std::optional<std::string> SubfolderIgnoringCase(const std::string& folder, std::string_view name) {
    std::string exact = conversion::JoinPath(folder, name);
    if (platform::IsFolder(exact))
        return exact;
    return conversion::FindIgnoringCase(folder, name, conversion::EntryKind::kFolder);
}

} // namespace quillmere::discovery
