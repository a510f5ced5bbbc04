/*
 * Searches a folder with the pattern "folder\*", either to collect the names of its files or
 * subfolders as UTF-8 or to learn whether it can be listed. ListEntries returns an empty list when
 * the search cannot start, and CanListFolder tells such a folder from an empty one.
 */
#include "conversion/platform/FileSystemPlatform.h"

#include "conversion/platform/win32/WideText.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion::platform {

ListedEntries ListEntries(const std::string& folder, EntryKind kind,
                          const std::function<bool(std::string_view name)>& keep) {
    ListedEntries listed;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = Wide(folder + "\\*");
    // Limiting the search to directories is only a hint that a file system may ignore, so the loop
    // checks the attributes again.
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                         kind == EntryKind::kFolder ? FindExSearchLimitToDirectories
                                                                    : FindExSearchNameMatch,
                                         nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return listed;
    std::size_t looked = 0;
    do {
        // Counted before the filters, so "." and ".." and entries of the other kind use up the
        // limit too.
        if (++looked > kMaxEntriesListed) {
            listed.more = true;
            break;
        }
        const std::wstring_view wide = data.cFileName;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Here continue jumps to the FindNextFileW condition, so a skipped entry still moves the
        // search on.
        if (wide == L"." || wide == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0 ||
            isFolder != (kind == EntryKind::kFolder))
            continue;
        std::string name = Utf8(wide);
        if (!keep || keep(name))
            listed.names.push_back(std::move(name));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return listed;
}

bool CanListFolder(const std::string& folder) {
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = Wide(folder + "\\*");
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    // A drive's root has no "." or "..", so an empty one matches nothing at all.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND; // listed, and nothing there
    FindClose(find);
    return true;
}

} // namespace quillmere::conversion::platform
