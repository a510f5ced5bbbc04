// FirstPos, Slice and BeginsWith on arbitrary texts, positions and counts, held against plain
// loops. The positions include the 0s and negatives the readers compute from damaged lines.

#include "conversion/TextScanning.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>

using quillmere::conversion::BeginsWith;
using quillmere::conversion::FirstPos;
using quillmere::conversion::Slice;
using quillmere::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillmere::fuzz::FuzzInput input(data, size);
    std::int64_t start = input.TakeInteger();
    std::int64_t count = input.TakeInteger();
    const std::string needle = input.TakeText(64);
    const std::string text = input.TakeRest();

    const std::int64_t position = FirstPos(needle, text);
    Check(position == quillmere::fuzz::ReferencePos(needle, text), "FirstPos finds the first");

    // Small values reach every edge of the text; the raw 64-bit ones test the extremes.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    for (const auto& [s, c] :
         {std::pair{start, count}, std::pair{start % (length + 3) - 1, count % (length + 3) - 1},
          std::pair{position + 1, position - 1}}) {
        const std::string_view slice = Slice(text, s, c);
        Check(slice == quillmere::fuzz::ReferenceSlice(text, s, c), "Slice cuts as stated");
        Check(slice.empty() || (slice.data() >= text.data() &&
                                slice.data() + slice.size() <= text.data() + text.size()),
              "a Slice points into its text");
    }

    Check(BeginsWith(text, needle) ==
              (text.compare(0, needle.size(), needle) == 0 && text.size() >= needle.size()),
          "BeginsWith tests the prefix byte for byte");
    return 0;
}
