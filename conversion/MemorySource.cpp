#include "conversion/MemorySource.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
    const std::size_t count = std::min(capacity, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

} // namespace quillmere::conversion
