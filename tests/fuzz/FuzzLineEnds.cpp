// The line-end pass of every width the processor runs, on arbitrary bytes, held against a plain
// byte-by-byte reading: the LFs before the first Ctrl-Z, where that Ctrl-Z cuts the text, and the
// first CR not followed by an LF.

#include "conversion/LineEnds.h"
#include "tests/fuzz/FuzzReference.h"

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

    for (const VectorWidth width : AvailableVectorWidths()) {
        std::vector<std::uint64_t> words(LineEndWords(size), ~std::uint64_t{0});
        const LineEndMarks marks = MarkLineEnds(bytes.data(), size, words.data(), width);
        Check(marks.textSize == textSize, "the text ends at the first Ctrl-Z");
        Check(marks.firstLoneCr == firstLoneCr, "the first CR without an LF after it is found");
        for (std::size_t i = 0; i <= textSize; ++i) {
            const bool marked = (words[i / 64] >> (i % 64)) & 1;
            Check(marked == (i == textSize || bytes[i] == '\n'),
                  "every LF of the text is marked, and the end of the text, nothing else");
        }
    }
    return 0;
}
