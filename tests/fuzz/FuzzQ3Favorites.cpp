// The Q3 reader on arbitrary bytes, held against the setting rules restated with plain searches:
// lines beginning "seta server" but not "seta server_", value between the first two quotes,
// at least two characters long.

#include "conversion/Q3Favorites.h"
#include "tests/fuzz/FuzzReference.h"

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

// The portable search, which the processor's widest width never takes.
void AddQ3FavoritesPortably(quillmere::conversion::LineScanner& scanner,
                            quillmere::conversion::OutputList& list) {
    quillmere::conversion::AddQ3FavoritesAtWidth(scanner, list,
                                                 quillmere::conversion::VectorWidth::Portable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> entries =
        CheckReader(data, size, quillmere::conversion::AddQ3FavoritesFrom, ExpectedEntries,
                    ",q3=1,,,,", "entries follow the Q3 setting rules");
    CheckReader(data, size, AddQ3FavoritesPortably, ExpectedEntries, ",q3=1,,,,",
                "entries follow the Q3 setting rules at the portable width");
    for (const std::string& entry : entries)
        Check(entry.find('"') == std::string::npos, "an entry is the unquoted value");
    return 0;
}
