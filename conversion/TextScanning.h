#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Byte-string helpers the favourites readers take lines apart with. Text is bytes: no decoding,
// no trimming, and letter case is ignored only by the functions that say so (ASCII letters only:
// the games' own name lookups leave every other byte alone). Positions are 1-based; 0 means
// "not found".

namespace quillmere::conversion {

// The 1-based position of the first occurrence of needle in text; 0 when it does not occur, when
// needle is empty or when text is empty. A needle longer than the text gives 0.
std::int64_t FirstPos(std::string_view needle, std::string_view text) noexcept;

// At most count bytes of text from the 1-based position start.
//  - a start below 1 counts as 1;
//  - empty when text is empty, when start lies past the last byte, or when count <= 0;
//  - a count that reaches past the end is cut at the end.
// The view points into text. Inline: the readers slice every favourite.
inline std::string_view Slice(std::string_view text, std::int64_t start,
                              std::int64_t count) noexcept {
    if (start < 1)
        start = 1;
    const auto size = static_cast<std::int64_t>(text.size());
    if (count <= 0 || start > size)
        return {};
    const std::int64_t available = size - start + 1;
    return text.substr(static_cast<std::size_t>(start - 1),
                       static_cast<std::size_t>(count < available ? count : available));
}

// True when line begins with prefix, byte for byte (a line shorter than prefix never does).
bool BeginsWith(std::string_view line, std::string_view prefix) noexcept;

// 'A' to 'Z' become 'a' to 'z'; every other byte, UTF-8 ones included, stays as it is.
constexpr char LowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with LowerAscii applied to every byte.
std::string LoweredAscii(std::string_view text);

// True when a and b have the same size and the same bytes once LowerAscii is applied to both.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// The value of a hexadecimal digit ('0' to '9', 'a' to 'f', 'A' to 'F'); -1 for any other byte.
constexpr int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace quillmere::conversion
