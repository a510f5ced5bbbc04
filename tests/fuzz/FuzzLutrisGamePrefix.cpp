// A Lutris game file's prefix on arbitrary bytes: a value read is never empty nor longer than the
// limit, and, written back double-quoted with its escapes (on one line, and split over two by an
// escaped line break) and, when it needs no escape, single-quoted, reads back the same.

#include "discovery/LutrisGameConfig.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using quillmere::discovery::LutrisGamePrefix;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FuzzLutrisGamePrefix: %s\n", what);
    std::abort();
}

// The length of the UTF-8 sequence that begins with this byte (the values read are UTF-8).
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// A character as a double-quoted scalar has it: quote and backslash escaped, and every character
// YAML does not allow raw or takes as a line break (controls, C1 controls, NEL, the line and
// paragraph separators, the byte-order mark, U+FFFE and U+FFFF) as its \u escape.
std::string DoubleQuotedPart(std::string_view character) {
    if (character == "\"" || character == "\\")
        return "\\" + std::string(character);
    std::uint32_t code = static_cast<unsigned char>(character[0]);
    if (character.size() > 1) {
        code &= 0xFFu >> (character.size() + 1);
        for (std::size_t i = 1; i < character.size(); ++i)
            code = code << 6 | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    }
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
        code == 0xFEFF || code == 0xFFFE || code == 0xFFFF) {
        char escaped[7];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(code));
        return escaped;
    }
    return std::string(character);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto prefix = LutrisGamePrefix(bytes);
    if (!prefix)
        return 0;
    if (prefix->empty() || prefix->size() > quillmere::discovery::kMaxLutrisValue)
        Fail("an empty or too long value");

    std::string oneLine;
    std::string twoLines;
    bool plainCharacters = true; // nothing that only an escape can write
    for (std::size_t i = 0; i < prefix->size();) {
        const std::string_view character = std::string_view(*prefix).substr(
            i, SequenceLength(static_cast<unsigned char>((*prefix)[i])));
        const std::string part = DoubleQuotedPart(character);
        plainCharacters =
            plainCharacters && (part == character || character == "\\" || character == "\"");
        oneLine += part;
        if (i <= prefix->size() / 2 && prefix->size() / 2 < i + character.size()) {
            // The next line's leading spaces are not part of the value unless escaped.
            twoLines += character == " " ? "\\\n    \\ " : "\\\n    " + part;
        } else {
            twoLines += part;
        }
        i += character.size();
    }
    if (LutrisGamePrefix("game:\n  exe: x\n  prefix: \"" + oneLine + "\"\nsystem: {}\n") != prefix)
        Fail("the double-quoted form does not read back the same");
    if (LutrisGamePrefix("game:\n  prefix: \"" + twoLines + "\"\n") != prefix)
        Fail("the form split by an escaped line break does not read back the same");

    if (plainCharacters && prefix->find_first_of("\r\n") == std::string::npos) {
        std::string single = "game:\r\n  prefix: '";
        for (const char c : *prefix)
            single += c == '\'' ? std::string("''") : std::string(1, c);
        if (LutrisGamePrefix(single + "' # moved\r\n") != prefix)
            Fail("the single-quoted form does not read back the same");
    }
    return 0;
}
