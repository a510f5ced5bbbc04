#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quillmere::conversion {

// What reading a small file of outside text (a library list, a registry file) gave.
struct SmallFile {
    std::optional<std::string> text; // the whole file; nothing when it was not read
    bool tooLarge = false;           // not read because it holds more than the bound
};

// The whole content of the regular file at path when it holds at most maxBytes, read as
// ReadOnlyFile reads (a device or FIFO is never opened, a file held for writing or rewritten
// while read is not taken). A larger file, also one that grows past the bound while read, is not
// read and says so; a missing or unreadable one gives nothing. Never fails, except when memory
// runs out.
SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes);

} // namespace quillmere::conversion
