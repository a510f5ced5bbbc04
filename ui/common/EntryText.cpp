#include "ui/common/EntryText.h"

#include "conversion/Unicode.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>
#endif

namespace quillmere::ui::common {

namespace {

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
        const std::size_t length = conversion::DecodeUtf8Sequence(bytes.substr(i), codePoint);
        if (length == 0) {
            text += LegacyCharacter(byte);
            ++i;
        } else {
            conversion::AppendUtf16(text, codePoint);
            i += length;
        }
    }
}

} // namespace quillmere::ui::common
