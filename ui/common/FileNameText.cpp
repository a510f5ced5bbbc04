/*
 * Carries file names between bytes and UTF-16 without loss, even when they are not valid UTF-8.
 * FileNameText turns each undecodable byte into a lone low surrogate, and FileNameBytes turns
 * those back into the same bytes, so the two must agree on kEscapeBase.
 */
#include "ui/common/FileNameText.h"

#include "conversion/Unicode.h"

namespace quillmere::ui::common {

namespace {

using conversion::AppendUtf8;
using conversion::IsHighSurrogate;
using conversion::IsLowSurrogate;

// Added to the byte: 0xFF becomes U+DCFF. Escaped bytes run from 0x80, so the escapes fill U+DC80
// to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

} // namespace

std::u16string FileNameText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        // ASCII is well-formed UTF-8: only bytes from 0x80 on are ever escaped.
        const std::size_t length = conversion::DecodeUtf8Sequence(bytes, codePoint);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes.front());
            text += static_cast<char16_t>(kEscapeBase + byte);
            bytes.remove_prefix(1);
            continue;
        }
        conversion::AppendUtf16(text, codePoint);
        bytes.remove_prefix(length);
    }
    return text;
}

std::string FileNameBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Pairs have to be tested before escapes, because a real low half can lie in the escape
        // range: U+10080 is D800 DC80, and DC80 alone would come out as byte 0x80.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(bytes, conversion::CombineSurrogates(unit, text[i + 1]));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (conversion::IsSurrogate(unit)) {
            // A surrogate no escape made: what a broken text would give, U+FFFD.
            AppendUtf8(bytes, conversion::kReplacementCharacter);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace quillmere::ui::common
