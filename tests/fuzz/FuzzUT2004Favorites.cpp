// The UT2004 reader on arbitrary bytes, held against the favourite line rules restated with plain
// searches: host between IP=" and ",Port, query port between QueryPort= and ,ServerName.

#include "conversion/UT2004Favorites.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quillmere::fuzz;

std::optional<std::vector<std::string>> ExpectedEntries(const std::string& bytes) {
    // A UTF-16 file is decoded first; its entries are checked only for their form.
    if (BeginsWithUtf16Mark(bytes))
        return std::nullopt;
    std::vector<std::string> entries;
    for (const std::string& line : ReferenceLines(WithoutUtf8Mark(bytes))) {
        if (line.compare(0, 9, "Favorites") != 0)
            continue;
        const std::int64_t a = ReferencePos("IP=\"", line);
        const std::int64_t b = ReferencePos("\",Port", line);
        const std::int64_t c = ReferencePos("QueryPort=", line);
        const std::int64_t d = ReferencePos(",ServerName", line);
        const std::string host = ReferenceSlice(line, a + 4, b - a - 4);
        const std::string port = ReferenceSlice(line, c + 10, d - c - 10);
        if (!host.empty() && !port.empty())
            entries.push_back(std::string(host).append(":").append(port).append(",u4=1,,,,"));
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReader(data, size, quillmere::conversion::AddUT2004FavoritesFrom, ExpectedEntries,
                ",u4=1,,,,", "entries follow the UT2004 line rules");
    return 0;
}
