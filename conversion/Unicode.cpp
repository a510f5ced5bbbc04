/*
 * Turns single code points into UTF-8 or UTF-16 and reads one UTF-8 sequence back, with no state
 * kept between calls. The encoders append to the caller's string and check nothing; the decoder
 * checks each byte it uses and answers 0 for malformed input, leaving the caller to decide how to
 * go on.
 */
#include "conversion/Unicode.h"

namespace quillmere::conversion {

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    // U+1F600 gives the offset 0xF600: its upper bits 0x3D make 0xD83D, its low ten bits 0x200
    // make 0xDE00.
    const char32_t offset = code - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

std::size_t DecodeUtf8Sequence(std::string_view bytes, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    // The lead ranges still admit E0 80 80 (overlong), ED A0 80 (0xD800) and F4 90 80 80
    // (0x110000). codePoint is already overwritten here, so it means nothing after a 0.
    if (codePoint < smallest || codePoint > 0x10FFFF || IsSurrogate(codePoint))
        return 0;
    return length;
}

} // namespace quillmere::conversion
