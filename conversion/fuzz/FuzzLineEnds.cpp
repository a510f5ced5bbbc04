// The line-end pass of every width the processor runs, on arbitrary bytes, held against a plain
// byte-by-byte reading: the LFs before the first Ctrl-Z, where that Ctrl-Z cuts the text, and the
// first CR not followed by an LF; and, by the same pass, where the lines that begin with a byte
// begin.

#include "conversion/LineEnds.h"
#include "conversion/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quillmere::conversion;
using quillmere::fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes past the text, up to the next 64, are readable but must not count: they hold
    // LFs, CRs and Ctrl-Zs.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t padded = (size + 63) / 64 * 64;
    for (std::size_t i = size; i < padded; ++i)
        bytes += "\n\r\x1A"[i % 3];

    std::size_t textSize = 0;
    while (textSize < size && bytes[textSize] != 26)
        ++textSize;
    std::size_t firstLoneCr = 0;
    while (firstLoneCr < textSize &&
           (bytes[firstLoneCr] != '\r' ||
            (firstLoneCr + 1 < textSize && bytes[firstLoneCr + 1] == '\n')))
        ++firstLoneCr;

    // The byte lines are looked for by: one of the text's own, above 32, so that it occurs.
    char first = 'F';
    for (std::size_t i = 0; i < textSize; ++i)
        if (static_cast<unsigned char>(bytes[i]) > 32)
            first = bytes[i + size / 2 < textSize ? i + size / 2 : i];
    if (static_cast<unsigned char>(first) <= 32)
        first = 'F';
    // A line begins at the first byte above 32 of the text and after each LF.
    std::vector<bool> begins(textSize, false);
    bool boundary = true;
    for (std::size_t i = 0; i < textSize; ++i) {
        const bool blank = static_cast<unsigned char>(bytes[i]) <= 32;
        begins[i] = boundary && !blank && bytes[i] == first;
        if (!blank)
            boundary = false;
        if (bytes[i] == '\n')
            boundary = true;
    }

    for (const VectorWidth width : AvailableVectorWidths()) {
        for (const bool withStarts : {false, true}) {
            std::vector<std::uint64_t> words(LineEndWords(size), ~std::uint64_t{0});
            std::vector<std::uint64_t> starts(LineEndWords(size), ~std::uint64_t{0});
            const LineEndMarks marks =
                withStarts
                    ? MarkLineEnds(bytes.data(), size, words.data(), {first, starts.data()}, width)
                    : MarkLineEnds(bytes.data(), size, words.data(), width);
            Check(marks.textSize == textSize, "the text ends at the first Ctrl-Z");
            Check(marks.firstLoneCr == firstLoneCr, "the first CR without an LF after it is found");
            for (std::size_t i = 0; i <= textSize; ++i) {
                const bool marked = (words[i / 64] >> (i % 64)) & 1;
                Check(marked == (i == textSize || bytes[i] == '\n'),
                      "every LF of the text is marked, and the end of the text, nothing else");
                if (withStarts) {
                    const bool begun = (starts[i / 64] >> (i % 64)) & 1;
                    Check(begun == (i == textSize || begins[i]),
                          "every line that begins with the byte is marked, and the end of the "
                          "text, nothing else");
                }
            }
        }
    }
    return 0;
}
