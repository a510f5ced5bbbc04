#pragma once

#include <cstdint>
#include <string>

namespace quillmere::conversion {

// Appends the UTF-8 bytes of one code point (U+0000 to U+10FFFF; surrogates are the caller's to
// replace before).
void AppendUtf8(std::string& out, std::uint32_t code);

} // namespace quillmere::conversion
