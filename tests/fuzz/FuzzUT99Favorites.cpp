// The UT99 reader on arbitrary bytes read as UnrealTournament.ini, held against the favourite
// rules restated: Favorites[0] .. below FavoriteCount, in number order, each
// "Description\host\port\False" (or "\True"), the port cut to 10 characters.

#include "conversion/UT99Favorites.h"
#include "tests/fuzz/FuzzReference.h"
#include "tests/fuzz/IniSection.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quillmere::fuzz;

// The favourite number of a key written "Favorites[N]" in any letter case, N without leading
// zeros; -1 otherwise.
std::int64_t NumberOf(const std::string& key) {
    const std::string lowered = Lowered(key);
    if (lowered.rfind("favorites[", 0) != 0 || lowered.back() != ']')
        return -1;
    const std::string digits = lowered.substr(10, lowered.size() - 11);
    std::int64_t number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        std::to_string(number) != digits)
        return -1;
    return number;
}

// The reader walks the section as it streams by; the reference reads it whole first.
std::optional<std::vector<std::string>> ExpectedEntries(const std::string& bytes) {
    auto scanner = quillmere::conversion::LineScanner::FromText(bytes);
    const IniSection section =
        IniSection::Parse(scanner, quillmere::conversion::kUT99FavoritesSection);
    std::vector<std::string> entries;
    if (!section.HasKeys())
        return entries;
    const std::int32_t count = section.ReadInteger("FavoriteCount", 1);
    std::vector<std::int64_t> numbers;
    for (const std::string& key : section.KeyNames()) {
        const std::int64_t number = NumberOf(key);
        if (number >= 0 && number < count)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    for (const std::int64_t number : numbers) {
        const std::string value =
            section.ReadString("Favorites[" + std::to_string(number) + "]", "");
        const std::int64_t a = ReferencePos("\\", value);
        const std::int64_t onFalse = ReferencePos("\\False", value);
        const std::int64_t onTrue = ReferencePos("\\True", value);
        const std::int64_t b =
            (onFalse == 0 || (onTrue != 0 && onTrue < onFalse)) ? onTrue : onFalse;
        const std::string t = ReferenceSlice(value, a + 1, b - a - 1);
        const std::int64_t c = ReferencePos("\\", t);
        const std::string host = ReferenceSlice(t, 1, c - 1);
        const std::string port = ReferenceSlice(t, c + 1, 10);
        if (!host.empty() && !port.empty())
            entries.push_back(std::string(host).append(":").append(port).append(",ut=1,,,,"));
    }
    return entries;
}

// The portable reading of the values, which the processor's widest width never takes.
void AddUT99FavoritesPortably(quillmere::conversion::LineScanner& scanner,
                              quillmere::conversion::OutputList& list) {
    quillmere::conversion::AddUT99FavoritesAtWidth(scanner, list,
                                                   quillmere::conversion::VectorWidth::Portable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReader(data, size, quillmere::conversion::AddUT99FavoritesFrom, ExpectedEntries,
                ",ut=1,,,,", "entries follow the UT99 favourite rules");
    CheckReader(data, size, AddUT99FavoritesPortably, ExpectedEntries, ",ut=1,,,,",
                "entries follow the UT99 favourite rules at the portable width");
    return 0;
}
