#include "ui/common/FileNameText.h"

#include "conversion/Utf8.h"
#include "ui/common/EntryText.h"

namespace quillmere::ui::common {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string FileNameText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8Sequence(bytes, codePoint);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes.front());
            // ASCII is well-formed UTF-8; only bytes from 0x80 on are escaped.
            text += byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(kEscapeBase + byte);
            bytes.remove_prefix(1);
            continue;
        }
        if (codePoint >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(codePoint);
        }
        bytes.remove_prefix(length);
    }
    return text;
}

std::string FileNameBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t codePoint =
                0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            conversion::AppendUtf8(bytes, codePoint);
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // A surrogate no escape made: what a broken text would give, U+FFFD.
            conversion::AppendUtf8(bytes, 0xFFFD);
        } else {
            conversion::AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace quillmere::ui::common
