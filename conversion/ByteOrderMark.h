#pragma once

#include "conversion/ByteSource.h"

#include <memory>

namespace quillmere::conversion {

// Makes source give the bytes the line rules read, chosen by the byte-order mark it begins with:
// after FF FE the rest is UTF-16LE, decoded to UTF-8 as it is read (Utf16LeSource); after EF BB BF
// the rest as it is, without the mark; without a mark every byte, the first ones included. Reads
// up to three bytes first, one call at a time, as a source may hand them out in pieces; a read
// that fails there throws as the source does, and source is left in place to be closed.
void SkipByteOrderMark(std::unique_ptr<ByteSource>& source);

} // namespace quillmere::conversion
