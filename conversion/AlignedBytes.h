#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace quillmere::conversion {

// Where a block that files are read into starts. The system's copy into the reader's memory (the
// kernel's copy out of the page cache on Linux, ReadFile on Windows) runs several times slower on
// some processors when the destination is not aligned to a cache line: a block from plain new
// starts 16 bytes past one, and the copy is most of what reading a file costs. A page costs
// nothing more for the large read buffers and also keeps each read from starting mid-page.
inline constexpr std::size_t kReadAlignment = 4096;

struct AlignedBytesDelete {
    void operator()(char* bytes) const noexcept {
        ::operator delete[](bytes, std::align_val_t{kReadAlignment});
    }
};

// size bytes starting at a multiple of kReadAlignment, zeroed; throws std::bad_alloc.
using AlignedBytes = std::unique_ptr<char[], AlignedBytesDelete>;

inline AlignedBytes MakeAlignedBytes(std::size_t size) {
    return AlignedBytes(new (std::align_val_t{kReadAlignment}) char[size]());
}

} // namespace quillmere::conversion
