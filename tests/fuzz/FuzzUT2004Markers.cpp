// The UT2004 marker search of every width the processor runs, held against four plain searches.
// The line is followed by bytes of the input too, as a line in the scanner's buffer is followed
// by the next one: a marker that runs on past the line's end must not be found.

#include "conversion/LineScanner.h"
#include "conversion/UT2004Markers.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>

namespace {

using namespace quillmere::conversion;
using quillmere::fuzz::Check;
using quillmere::fuzz::ReferencePos;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte says how many of the last bytes lie past the line.
    const std::size_t after = std::min<std::size_t>(data[0] % 80, bytes.size());
    const std::size_t length = bytes.size() - after;
    bytes.resize(length + LineScanner::kReadableAfterLine + after, '=');
    const std::string_view line = std::string_view(bytes).substr(0, length);

    for (const VectorWidth width : AvailableVectorWidths()) {
        const UT2004Markers found = FindUT2004Markers(line, width);
        Check(found.hostStart == ReferencePos("IP=\"", line), "the first IP=\" is found");
        Check(found.hostEnd == ReferencePos("\",Port", line), "the first \",Port is found");
        Check(found.portStart == ReferencePos("QueryPort=", line), "the first QueryPort= is found");
        Check(found.portEnd == ReferencePos(",ServerName", line), "the first ,ServerName is found");
    }
    return 0;
}
