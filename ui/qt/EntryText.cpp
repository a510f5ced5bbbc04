#include "ui/qt/EntryText.h"

namespace quillmere::ui {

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

} // namespace

QString EntryText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    AppendEntryText(bytes, text);
    return text;
}

void AppendEntryText(std::string_view bytes, QString& text) {
    // No reserve() here: it would give up the string's geometric growth over a list's appends.
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Entries are mostly ASCII: a run of it goes in with one append.
        std::size_t asciiEnd = i;
        while (asciiEnd < bytes.size() && static_cast<unsigned char>(bytes[asciiEnd]) < 0x80)
            ++asciiEnd;
        if (asciiEnd > i) {
            text.append(QLatin1String(bytes.data() + i, static_cast<qsizetype>(asciiEnd - i)));
            i = asciiEnd;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char32_t codePoint = 0;
        const std::size_t length = DecodeSequence(bytes.substr(i), codePoint);
        if (length == 0) {
            text += QChar(byte);
            ++i;
        } else if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
            i += length;
        } else {
            text += QChar(static_cast<char16_t>(codePoint));
            i += length;
        }
    }
}

} // namespace quillmere::ui
