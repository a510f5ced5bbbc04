// The UT99 reader on arbitrary bytes read as UnrealTournament.ini, held against the favourite
// rules restated: Favorites[0] .. below FavoriteCount, in number order, each
// "Description\host\port\False" (or "\True"), the port cut to 10 characters.

#include "conversion/UT99Favorites.h"
#include "conversion/fuzz/FuzzReference.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quillmere::fuzz;
using quillmere::conversion::IniSection;

// The favourite number of a key written "Favorites[N]" in any letter case, N without leading
// zeros; -1 otherwise.
std::int64_t NumberOf(const std::string& key) {
    std::string lowered = key;
    // Only A to Z are folded, by hand, so the result does not depend on the locale.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
    // The prefix test comes first, so back() is not reached for an empty key. A key that passes
    // both tests has at least 11 characters, which keeps the length below from wrapping.
    if (lowered.rfind("favorites[", 0) != 0 || lowered.back() != ']')
        return -1;
    const std::string digits = lowered.substr(10, lowered.size() - 11);
    std::int64_t number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Writing the number back rejects spellings such as "007", which parses as 7. "Favorites[-3]"
    // does pass and gives -3, which the caller's range test drops.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        std::to_string(number) != digits)
        return -1;
    return number;
}

std::vector<std::string> ExpectedEntries(const IniSection& section) {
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
    // Sorted as numbers, so 2 comes before 10, whatever order the keys stand in.
    std::sort(numbers.begin(), numbers.end());
    for (const std::int64_t number : numbers) {
        const std::string value =
            section.ReadString("Favorites[" + std::to_string(number) + "]", "");
        // Positions count from 1, and 0 means not found.
        const std::int64_t a = ReferencePos("\\", value);
        const std::int64_t onFalse = ReferencePos("\\False", value);
        const std::int64_t onTrue = ReferencePos("\\True", value);
        // The earlier of the two endings that occur; 0 when neither does.
        const std::int64_t b =
            (onFalse == 0 || (onTrue != 0 && onTrue < onFalse)) ? onTrue : onFalse;
        const std::string t = ReferenceSlice(value, a + 1, b - a - 1);
        const std::int64_t c = ReferencePos("\\", t);
        const std::string host = ReferenceSlice(t, 1, c - 1);
        const std::string port = ReferenceSlice(t, c + 1, 10);
        if (!host.empty() && !port.empty())
            entries.push_back(host + ":" + port + ",ut=1,,,,");
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The reader walks the section as it streams by; the reference reads it whole first.
    auto forSection = quillmere::conversion::LineScanner::FromText(bytes);
    const IniSection section =
        IniSection::Parse(forSection, quillmere::conversion::kUT99FavoritesSection);
    auto forReader = quillmere::conversion::LineScanner::FromText(bytes);
    quillmere::conversion::StringOutputList list;
    quillmere::conversion::AddUT99FavoritesFrom(forReader, list);

    // UTF-16 input is compared as well, because both sides get their lines from a LineScanner.
    Check(list.Entries() == ExpectedEntries(section), "entries follow the UT99 favourite rules");
    // The size is tested first, so that size() - 9, the start of the nine-character suffix, cannot
    // wrap.
    for (const std::string& entry : list.Entries())
        Check(entry.size() > 10 && entry.compare(entry.size() - 9, 9, ",ut=1,,,,") == 0,
              "an entry is host:port and the ut suffix");
    return 0;
}
