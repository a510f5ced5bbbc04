#pragma once

#include <cstddef>

namespace quillmere::conversion {

// Where a LineScanner takes its bytes from: an open file, a piece of memory, or a decoder that
// sits on top of another source.
class ByteSource {
  public:
    virtual ~ByteSource() = default;

    // Fills up to capacity bytes into buffer and returns how many; 0 only at the end.
    // Throws EInOutError when reading fails.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;

    // Releases what the source holds. Throws EInOutError when that fails; later calls do nothing.
    virtual void Close() {}
};

} // namespace quillmere::conversion
