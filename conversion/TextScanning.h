#pragma once

#include <cstdint>
#include <string_view>

// Byte-string helpers the favourites readers take lines apart with. Text is bytes: no decoding,
// no case folding, no trimming. Positions are 1-based; 0 means "not found".

namespace quillmere::conversion {

// The 1-based position of the first occurrence of needle in text; 0 when it does not occur, when
// needle is empty or when text is empty. A needle longer than the text gives 0.
std::int64_t FirstPos(std::string_view needle, std::string_view text) noexcept;

// At most count bytes of text from the 1-based position start.
//  - a start below 1 counts as 1;
//  - empty when text is empty, when start lies past the last byte, or when count <= 0;
//  - a count that reaches past the end is cut at the end.
// The view points into text.
std::string_view Slice(std::string_view text, std::int64_t start, std::int64_t count) noexcept;

// True when line begins with prefix, byte for byte (a line shorter than prefix never does).
bool BeginsWith(std::string_view line, std::string_view prefix) noexcept;

} // namespace quillmere::conversion
