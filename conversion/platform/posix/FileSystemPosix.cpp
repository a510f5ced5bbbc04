#include "conversion/FileSystem.h"
#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace quillmere::conversion {

bool IsExistingFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

const char platform::kPathSeparator = '/';
const std::string_view platform::kNameSeparators = "/";

std::string platform::FindInFolder(const std::string& folder, std::string_view fileName,
                                   std::string_view gameSpelling) {
    std::string exact = JoinPath(folder, fileName);
    if (IsExistingFile(exact))
        return exact;
    // A folder may let a program in without letting it list what is there.
    if (!gameSpelling.empty()) {
        std::string spelled = JoinPath(folder, gameSpelling);
        if (IsExistingFile(spelled))
            return spelled;
    }

    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return exact;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (EqualsIgnoringAsciiCase(entry->d_name, fileName))
            candidates.emplace_back(entry->d_name);
    }
    std::sort(candidates.begin(), candidates.end());
    for (const std::string& name : candidates) {
        std::string path = JoinPath(folder, name);
        if (IsExistingFile(path))
            return path;
    }
    return exact;
}

} // namespace quillmere::conversion
