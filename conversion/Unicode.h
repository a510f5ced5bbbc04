#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Unicode rules every layer shares: UTF-8 sequences, UTF-16 surrogates and the replacement
// character that stands for what cannot be decoded.
namespace quillmere::conversion {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}
// The code point a high and a low surrogate stand for together.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Appends the UTF-8 bytes of one code point (U+0000 to U+10FFFF; surrogates are the caller's to
// replace before).
void AppendUtf8(std::string& out, char32_t code);

// Appends one code point (U+0000 to U+10FFFF) as UTF-16: one unit, or from U+10000 on a high and
// a low surrogate.
void AppendUtf16(std::u16string& out, char32_t code);

// The length of the well-formed UTF-8 sequence at the start of bytes (not empty), with its code
// point, or 0 when there is none there: a lone or stray byte, a truncated, overlong or surrogate
// sequence, one above U+10FFFF. ASCII is a sequence of one.
std::size_t DecodeUtf8Sequence(std::string_view bytes, char32_t& codePoint);

} // namespace quillmere::conversion
