// A Lutris game file's prefix on arbitrary bytes: a value read is never empty nor longer than the
// limit, and, written back double-quoted with its escapes (on one line, and split over two by an
// escaped line break) and single-quoted, reads back the same.

#include "discovery/LutrisGameConfig.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using quillmere::discovery::LutrisGamePrefix;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FuzzLutrisGamePrefix: %s\n", what);
    std::abort();
}

// Each byte of value as a double-quoted scalar has it: controls, quote and backslash escaped.
std::string DoubleQuotedPart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
        return std::string("\\") + c;
    if (byte < 0x20 || byte == 0x7F) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        return escaped;
    }
    return std::string(1, c);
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
    for (std::size_t i = 0; i < prefix->size(); ++i) {
        const char c = (*prefix)[i];
        oneLine += DoubleQuotedPart(c);
        if (i == prefix->size() / 2) {
            // The next line's leading spaces are not part of the value unless escaped.
            twoLines += c == ' ' ? "\\\n    \\ " : "\\\n    " + DoubleQuotedPart(c);
            continue;
        }
        twoLines += DoubleQuotedPart(c);
    }
    if (LutrisGamePrefix("game:\n  exe: x\n  prefix: \"" + oneLine + "\"\nsystem: {}\n") != prefix)
        Fail("the double-quoted form does not read back the same");
    if (LutrisGamePrefix("game:\n  prefix: \"" + twoLines + "\"\n") != prefix)
        Fail("the form split by an escaped line break does not read back the same");

    if (prefix->find_first_of("\r\n") == std::string::npos) {
        std::string single = "game:\r\n  prefix: '";
        for (const char c : *prefix)
            single += c == '\'' ? std::string("''") : std::string(1, c);
        if (LutrisGamePrefix(single + "' # moved\r\n") != prefix)
            Fail("the single-quoted form does not read back the same");
    }
    return 0;
}
