/*
 * Reads folders with opendir and readdir. ListEntries applies the caller's filter before the kind
 * check, so a stat is spent only on names the filter kept. An unopenable folder and an empty one
 * both give an empty list; CanListFolder tells them apart.
 */
#include "conversion/platform/FileSystemPlatform.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace quillmere::conversion::platform {

namespace {

// Links, and entries of a file system that does not say an entry's type, are asked themselves.
bool IsOfKind(const std::string& folder, const dirent& entry, EntryKind kind) {
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == (kind == EntryKind::kFolder ? DT_DIR : DT_REG);
    struct stat info {};
    // stat follows links: a link to a folder counts as a folder, a dangling one as neither kind.
    if (::stat((folder + '/' + entry.d_name).c_str(), &info) != 0)
        return false;
    return kind == EntryKind::kFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

} // namespace

ListedEntries ListEntries(const std::string& folder, EntryKind kind,
                          const std::function<bool(std::string_view name)>& keep) {
    ListedEntries listed;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return listed;
    std::size_t looked = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        // Counts dot entries and rejected names too, so the limit bounds the entries examined, not
        // the names returned.
        if (++looked > kMaxEntriesListed) {
            listed.more = true;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (keep && !keep(name)) || !IsOfKind(folder, *entry, kind))
            continue;
        listed.names.emplace_back(name);
    }
    return listed;
}

bool CanListFolder(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    return dir != nullptr;
}

} // namespace quillmere::conversion::platform
