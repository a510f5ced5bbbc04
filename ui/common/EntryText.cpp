#include "ui/common/EntryText.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>
#endif

namespace quillmere::ui::common {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of bytes and its code point, or 0
// when there is none there.
std::size_t DecodeSequence(std::string_view bytes, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t smallest = 0;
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
        if (!IsContinuation(byte))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

#ifdef _WIN32
// The ANSI code page's characters for the bytes 0x80..0xFF, looked up once. A byte the code page
// has no character for (0x81 in 1252, a lone lead byte of a double-byte code page) keeps its own
// value, as in Latin-1.
std::array<char16_t, 128> AnsiUpperHalf() {
    std::array<char16_t, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t character = 0;
        const int count =
            MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1);
        table[i] = count == 1 ? static_cast<char16_t>(character) : static_cast<char16_t>(0x80 + i);
    }
    return table;
}
#endif

} // namespace

std::size_t DecodeUtf8Sequence(std::string_view bytes, char32_t& codePoint) {
    return DecodeSequence(bytes, codePoint);
}

char16_t LegacyCharacter(unsigned char byte) {
#ifdef _WIN32
    static const std::array<char16_t, 128> upperHalf = AnsiUpperHalf();
    return byte < 0x80 ? char16_t{byte} : upperHalf[byte - 0x80];
#else
    return char16_t{byte};
#endif
}

std::u16string EntryText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    AppendEntryText(bytes, text);
    return text;
}

void AppendEntryText(std::string_view bytes, std::u16string& text) {
    // No reserve() here: it would give up the string's geometric growth over a list's appends.
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Entries are mostly ASCII: a run of it goes in with one append.
        std::size_t asciiEnd = i;
        while (asciiEnd < bytes.size() && static_cast<unsigned char>(bytes[asciiEnd]) < 0x80)
            ++asciiEnd;
        if (asciiEnd > i) {
            text.append(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                        bytes.begin() + static_cast<std::ptrdiff_t>(asciiEnd));
            i = asciiEnd;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char32_t codePoint = 0;
        const std::size_t length = DecodeSequence(bytes.substr(i), codePoint);
        if (length == 0) {
            text += LegacyCharacter(byte);
            ++i;
        } else if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            text += static_cast<char16_t>(0xD800 + (offset >> 10));
            text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
            i += length;
        } else {
            text += static_cast<char16_t>(codePoint);
            i += length;
        }
    }
}

} // namespace quillmere::ui::common
