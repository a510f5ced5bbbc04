#include "conversion/ReadWhole.h"

#include <new>
#include <stdexcept>

namespace quillmere::conversion {

std::string ReadWhole(ByteSource& source, std::size_t sizeHint) {
    std::string bytes;
    if (sizeHint > 0)
        bytes.reserve(sizeHint);
    // Aligned: the system copies into a cache-line-aligned destination several times faster on
    // some processors (see AlignedBytes.h).
    alignas(64) char buffer[65536];
    for (std::size_t count; (count = source.Read(buffer, sizeof buffer)) > 0;) {
        try {
            bytes.append(buffer, count);
        } catch (const std::length_error&) {
            throw std::bad_alloc();
        }
    }
    return bytes;
}

} // namespace quillmere::conversion
