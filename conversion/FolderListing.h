#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::conversion {

// The most entries one listing of a folder looks at: a folder of millions of names costs a
// bounded time.
constexpr std::size_t kMaxEntriesListed = 4096;

// What a listing keeps: folders (links to folders included) or regular files (links to them
// included). Devices, FIFOs and sockets are neither.
enum class EntryKind { kFolder, kFile };

struct FolderListing {
    std::vector<std::string> names; // in byte order
    bool cut = false;               // a bound left out a name that would have been kept
};

// The names of the entries of that kind in folder that keep (when given) takes: every entry the
// folder lists up to kMaxEntriesListed is looked at, the names kept are sorted, and then the first
// `limit` of them are given, so that which names survive the limit does not depend on the order in
// which the folder lists them. "." and ".." are never given. A folder that cannot be listed gives
// no names and no cut. Never fails.
FolderListing ListFolder(const std::string& folder, EntryKind kind, std::size_t limit,
                         const std::function<bool(std::string_view name)>& keep = {});

// The path of the entry of that kind in folder named name in any ASCII letter case: the name as
// given when it is there, else the first match in byte order of a listing; nothing when there is
// none.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name,
                                            EntryKind kind);

} // namespace quillmere::conversion
