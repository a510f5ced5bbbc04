// The Q3 reader on arbitrary bytes, held against the setting rules restated with plain searches:
// lines beginning "seta server" but not "seta server_", value between the first two quotes,
// at least two characters long.

#include "conversion/Q3Favorites.h"
#include "conversion/fuzz/FuzzReference.h"

#include <string>
#include <vector>

namespace {

using namespace quillmere::fuzz;

std::vector<std::string> ExpectedEntries(const std::string& bytes) {
    std::vector<std::string> entries;
    const std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    for (const std::string& line : ReferenceLines(text)) {
        if (line.compare(0, 11, "seta server") != 0 || line.compare(0, 12, "seta server_") == 0)
            continue;
        const std::size_t open = line.find('"');
        if (open == std::string::npos)
            continue;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos || close - open - 1 < 2)
            continue;
        entries.push_back(line.substr(open + 1, close - open - 1) + ",q3=1,,,,");
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quillmere::conversion::StringOutputList list;
    auto scanner = quillmere::conversion::LineScanner::FromText(bytes);
    quillmere::conversion::AddQ3FavoritesFrom(scanner, list);

    if (bytes.rfind("\xFF\xFE", 0) != 0)
        Check(list.Entries() == ExpectedEntries(bytes), "entries follow the Q3 setting rules");
    for (const std::string& entry : list.Entries())
        Check(entry.size() >= 11 && entry.compare(entry.size() - 9, 9, ",q3=1,,,,") == 0 &&
                  entry.find('"') == std::string::npos,
              "an entry is the unquoted value and the q3 suffix");
    return 0;
}
