#include "conversion/FileSystem.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace quillmere::conversion {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

} // namespace

bool IsExistingFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string GameFilePath(const std::string& folder, std::string_view fileName) {
    if (folder.empty())
        return {};
    std::string exact = Join(folder, fileName);
    if (IsExistingFile(exact))
        return exact;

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
        std::string path = Join(folder, name);
        if (IsExistingFile(path))
            return path;
    }
    return exact;
}

} // namespace quillmere::conversion
