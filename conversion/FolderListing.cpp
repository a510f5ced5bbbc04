/*
 * Lists a folder through the platform layer in a repeatable order, and builds the case-insensitive
 * name lookup on that listing, with the name comparison passed down as the filter.
 */
#include "conversion/FolderListing.h"

#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"

#include <algorithm>

namespace quillmere::conversion {

FolderListing ListFolder(const std::string& folder, EntryKind kind, std::size_t limit,
                         const std::function<bool(std::string_view name)>& keep) {
    platform::ListedEntries listed = platform::ListEntries(folder, kind, keep);
    std::sort(listed.names.begin(), listed.names.end());
    FolderListing listing{std::move(listed.names), listed.more};
    // Cutting after the sort makes the result repeatable: c, a, b with limit 2 gives a, b and sets
    // cut. A cut already reported by the platform stays set.
    if (listing.names.size() > limit) {
        listing.names.resize(limit);
        listing.cut = true;
    }
    return listing;
}

std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name,
                                            EntryKind kind) {
    const auto keep = [name](std::string_view entry) {
        return EqualsIgnoringAsciiCase(entry, name);
    };
    const FolderListing listing = ListFolder(folder, kind, kMaxEntriesListed, keep);
    // The name as given, when it is there, comes before the other spellings.
    const auto exact = std::find(listing.names.begin(), listing.names.end(), name);
    if (exact != listing.names.end())
        return JoinPath(folder, *exact);
    if (listing.names.empty())
        return std::nullopt;
    // Sorted names put capitals first, so "A.ini" wins over "a.ini" when neither is the exact
    // name.
    return JoinPath(folder, listing.names.front());
}

} // namespace quillmere::conversion
