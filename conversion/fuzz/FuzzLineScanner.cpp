// Scans arbitrary bytes and checks every line against a plain byte-by-byte reading of the line
// rules, fed from memory in one piece and in pieces of several sizes.

#include "conversion/LineScanner.h"
#include "conversion/MemorySource.h"
#include "conversion/Utf8.h"
#include "conversion/fuzz/FuzzReference.h"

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

    // Passing over the lines that do not begin with a prefix gives the others, whatever the prefix
    // and however the bytes arrive; a lone CR may stand inside its first bytes.
    const std::string prefixes[] = {"Favorites", "seta server", "F",
                                    lines.empty() ? "x" : lines[0].substr(0, 3)};
    const std::string& prefix = prefixes[seed % 4];
    std::vector<std::string> expected;
    for (const std::string& line : lines)
        if (line.starts_with(prefix))
            expected.push_back(line);
    for (const std::size_t pieceSize : {MemorySource::kWhole, 1 + seed % 5, 64 + seed * 7}) {
        LineScanner scanner(std::make_unique<MemorySource>(bytes, pieceSize));
        std::vector<std::string> found;
        while (const auto line = scanner.NextLineBeginningWith(prefix))
            found.emplace_back(*line);
        Check(found == expected,
              "the lines that begin with a prefix are those the plain loop gives");
        Check(scanner.AtEnd(), "no line is left after the last one that begins with the prefix");
    }
    // Taking turns with the plain loop and with other prefixes gives the lines the plain loop
    // would at each turn.
    {
        auto scanner = LineScanner::FromText(bytes);
        std::size_t at = 0; // the next of the plain loop's lines
        for (std::size_t turn = 0;; ++turn) {
            if (turn % 3 == 2) {
                if (scanner.AtEnd()) {
                    Check(at == lines.size(), "the turns end with the lines");
                    break;
                }
                Check(at < lines.size() && scanner.NextLine() == lines[at++],
                      "a plain turn gives the next line");
                continue;
            }
            const std::string& wanted = prefixes[(seed + turn) % 4];
            while (at < lines.size() && !lines[at].starts_with(wanted))
                ++at;
            const auto line = scanner.NextLineBeginningWith(wanted);
            if (at == lines.size()) {
                Check(!line, "no line is given after the last one that begins with the prefix");
                break;
            }
            Check(line && *line == lines[at++], "a turn with a prefix gives the next line that "
                                                "begins with it");
        }
    }

    for (const std::string& line : lines) {
        Check(!line.empty() && static_cast<unsigned char>(line.front()) > 32,
              "a line begins with a byte above 32");
        Check(line.find_first_of("\r\n\x1A") == std::string::npos,
              "a line holds no CR, LF or Ctrl-Z");
    }
    return 0;
}
