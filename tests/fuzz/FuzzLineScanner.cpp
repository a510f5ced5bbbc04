// Scans arbitrary bytes and checks every line against a plain byte-by-byte reading of the line
// rules, fed from memory in one piece and in pieces of several sizes.

#include "conversion/LineScanner.h"
#include "conversion/MemorySource.h"
#include "conversion/Unicode.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using quillmere::conversion::LineScanner;
using quillmere::conversion::MemorySource;
using quillmere::fuzz::Check;
using quillmere::fuzz::ReferenceLines;

std::vector<std::string> ScannedLines(LineScanner& scanner) {
    std::vector<std::string> lines;
    while (!scanner.AtEnd())
        lines.emplace_back(scanner.NextLine());
    Check(scanner.AtEnd(), "AtEnd() stays true once it has been true");
    return lines;
}

// UTF-16LE to UTF-8, one unit at a time; whatever is not a whole character becomes U+FFFD.
std::string DecodeUtf16Le(const std::string& bytes) {
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    std::string text;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            quillmere::conversion::AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) +
                                                        (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            quillmere::conversion::AppendUtf8(text, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
        }
    }
    if (i < bytes.size())
        quillmere::conversion::AppendUtf8(text, 0xFFFD);
    return text;
}

bool StartsWithMark(const std::string& bytes) {
    return bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xEF\xBB\xBF", 0) == 0;
}

// The text the scanner is meant to see behind a byte-order mark.
std::string TextOf(const std::string& bytes) {
    if (bytes.rfind("\xFF\xFE", 0) == 0)
        return DecodeUtf16Le(bytes.substr(2));
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        return bytes.substr(3);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    auto whole = LineScanner::FromText(bytes);
    const std::vector<std::string> lines = ScannedLines(whole);

    // Pieces of 1 to 7 bytes, so lines, CR LF pairs and byte-order marks fall across reads; and
    // pieces of up to a few hundred, so that reads hold many lines and end in the middle of one.
    const std::size_t seed = size ? data[0] : 0;
    for (const std::size_t pieceSize : {1 + seed % 7, 8 + seed * 3}) {
        LineScanner pieces(std::make_unique<MemorySource>(bytes, pieceSize));
        Check(ScannedLines(pieces) == lines, "how the bytes arrive does not change the lines");
    }

    Check(lines == ReferenceLines(TextOf(bytes)), "the lines follow the line rules");

    // Behind a UTF-8 mark the same bytes give the same lines.
    if (!StartsWithMark(bytes)) {
        auto marked = LineScanner::FromText("\xEF\xBB\xBF" + bytes);
        Check(ScannedLines(marked) == lines, "a UTF-8 mark changes no line");
    }

    for (const std::string& line : lines) {
        Check(!line.empty() && static_cast<unsigned char>(line.front()) > 32,
              "a line begins with a byte above 32");
        Check(line.find_first_of("\r\n\x1A") == std::string::npos,
              "a line holds no CR, LF or Ctrl-Z");
    }
    return 0;
}
