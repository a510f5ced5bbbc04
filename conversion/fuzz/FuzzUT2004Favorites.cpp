// The UT2004 reader on arbitrary bytes, held against the favourite line rules restated with plain
// searches: host between IP=" and ",Port, query port between QueryPort= and ,ServerName.

#include "conversion/UT2004Favorites.h"
#include "conversion/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quillmere::fuzz;

std::vector<std::string> ExpectedEntries(const std::string& bytes) {
    std::vector<std::string> entries;
    const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    for (const std::string& line : ReferenceLines(text)) {
        if (line.compare(0, 9, "Favorites") != 0)
            continue;
        const std::int64_t a = ReferencePos("IP=\"", line);
        const std::int64_t b = ReferencePos("\",Port", line);
        const std::int64_t c = ReferencePos("QueryPort=", line);
        const std::int64_t d = ReferencePos(",ServerName", line);
        const std::string host = ReferenceSlice(line, a + 4, b - a - 4);
        const std::string port = ReferenceSlice(line, c + 10, d - c - 10);
        if (!host.empty() && !port.empty())
            entries.push_back(host + ":" + port + ",u4=1,,,,");
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quillmere::conversion::StringOutputList list;
    auto scanner = quillmere::conversion::LineScanner::FromText(bytes);
    quillmere::conversion::AddUT2004FavoritesFrom(scanner, list);

    // A UTF-16 file is decoded first; its entries are checked only for their form.
    if (bytes.rfind("\xFF\xFE", 0) != 0)
        Check(list.Entries() == ExpectedEntries(bytes), "entries follow the UT2004 line rules");
    for (const std::string& entry : list.Entries())
        Check(entry.size() > 10 && entry.compare(entry.size() - 9, 9, ",u4=1,,,,") == 0,
              "an entry is host:port and the u4 suffix");
    return 0;
}
