#include "cli/TerminalText.h"

#include "conversion/Unicode.h"

namespace quillmere::cli {

namespace {

#ifdef _WIN32
// The console takes a byte outside UTF-8 as a character of its code page, where 0x80 to 0x9F are
// letters ("Ы" in code page 866) or signs ("›" in 1252), not controls.
constexpr bool kStrayHighBytesMayBeControls = false;
#else
// A terminal that is not in UTF-8 takes 0x80 to 0x9F as the C1 controls (0x9B begins a control
// sequence, as ESC [ does); one in UTF-8 shows a byte outside it as a replacement character.
constexpr bool kStrayHighBytesMayBeControls = true;
#endif

} // namespace

std::string ForTerminal(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) { // C0 controls and DEL
            shown.push_back(byte < 32 || byte == 127 ? '?' : bytes[at]);
            ++at;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = conversion::DecodeUtf8Sequence(bytes.substr(at), code);
        if (length == 0) {
            shown.push_back(kStrayHighBytesMayBeControls && byte <= 0x9F ? '?' : bytes[at]);
            ++at;
        } else if (code <= 0x9F) {
            shown.push_back('?'); // U+0080 to U+009F: the C1 controls
            at += length;
        } else {
            shown.append(bytes.substr(at, length));
            at += length;
        }
    }
    return shown;
}

} // namespace quillmere::cli
