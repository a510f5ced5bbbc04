#pragma once

#include "conversion/ByteSource.h"

#include <cstddef>
#include <string>

namespace quillmere::conversion {

// Every byte the source still holds, read to its end. sizeHint, when not 0, is the size the caller
// expects (a file's size when it was opened): room for it is taken up front, but the reads decide.
// Bytes more than a string can hold fail as memory that ran out (std::bad_alloc), as any other
// allocation does; the source's EInOutError passes through.
std::string ReadWhole(ByteSource& source, std::size_t sizeHint = 0);

} // namespace quillmere::conversion
