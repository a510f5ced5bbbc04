/*
 * Serves a string through successive reads, position_ marking where the next one starts.
 */
#include "conversion/MemorySource.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

// Members are initialised in declaration order, so owned_ already holds the text when bytes_ is
// pointed at it.
MemorySource::MemorySource(std::string bytes, std::size_t pieceSize)
    : owned_(std::move(bytes)), bytes_(owned_), pieceSize_(pieceSize) {}

MemorySource::MemorySource(View view, std::size_t pieceSize)
    : bytes_(view.text), pieceSize_(pieceSize) {}

std::unique_ptr<MemorySource> MemorySource::Viewing(std::string_view text, std::size_t pieceSize) {
    return std::unique_ptr<MemorySource>(new MemorySource(View{text}, pieceSize));
}

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
    if (pieceSize_ != kWhole)
        capacity = std::min(capacity, pieceSize_);
    // Ten bytes in pieces of 4 come out as 4, 4, 2, then 0 for the end.
    const std::size_t count = std::min(capacity, bytes_.size() - position_);
    if (count == 0)
        return 0;
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

} // namespace quillmere::conversion
