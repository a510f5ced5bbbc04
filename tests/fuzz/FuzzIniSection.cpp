// The INI reader on arbitrary bytes: the favourites section and the first section the bytes name
// are read, and the keys and values ForEachKeyInSection visits must be those the rules, restated
// in IniSection, give, and keep the reader's promises. ParseIniInteger is held against a parse
// written another way.

#include "conversion/IniReader.h"
#include "conversion/UT99Favorites.h"
#include "tests/fuzz/FuzzReference.h"
#include "tests/fuzz/IniSection.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using quillmere::conversion::ForEachKeyInSection;
using quillmere::conversion::LineScanner;
using quillmere::conversion::ParseIniInteger;
using quillmere::fuzz::Check;
using quillmere::fuzz::IniSection;
using quillmere::fuzz::Lowered;
using quillmere::fuzz::Raised;

// "$" or "0x" and hexadecimal digits within 32 bits (taken as their two's complement), or an
// optional sign and decimal digits within the signed range.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    bool negative = false;
    if (base == 10 && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') ||
                           (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit)
            return std::nullopt;
    }
    const std::size_t nonZero = text.find_first_not_of('0');
    const std::string_view digits = nonZero == std::string_view::npos ? "0" : text.substr(nonZero);
    if (digits.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (base == 10) {
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
        if (magnitude > limit)
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                                  : static_cast<std::int64_t>(magnitude));
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

void CheckSection(const std::string& bytes, std::string_view name) {
    auto scanner = LineScanner::FromText(bytes);
    std::vector<std::pair<std::string, std::string>> visited;
    ForEachKeyInSection(scanner, name, [&visited](std::string_view key, std::string_view value) {
        visited.emplace_back(key, value);
    });
    auto again = LineScanner::FromText(bytes);
    const IniSection section = IniSection::Parse(again, name);
    Check(visited == section.Pairs(), "the reader visits the keys and values the rules give");
    Check(section.HasKeys() == !section.KeyNames().empty(), "HasKeys() says whether keys exist");
    for (const auto& [key, value] : visited)
        Check(!key.empty() && key.find('=') == std::string::npos && value.size() <= 2047,
              "the reader visits no empty key, no key with \"=\", no value over 2047");

    std::unordered_set<std::string> seen;
    for (const std::string& key : section.KeyNames()) {
        Check(!key.empty() && key.find('=') == std::string::npos, "a key name is not empty");
        Check(key.front() != ' ' && key.front() != '\t' && key.back() != ' ' && key.back() != '\t',
              "a key name carries no blanks around it");
        Check(seen.insert(Lowered(key)).second, "a key appears once, whatever its letter case");

        // A listed key gives its value whatever the fallback; a value may itself be any text.
        const std::string value = section.ReadString(key, "\x01"
                                                          "fallback one");
        Check(value == section.ReadString(key, "\x02"
                                               "fallback two"),
              "every listed key is found");
        Check(value.size() <= 2047, "values are cut to 2047 characters");
        Check(section.ReadString(Lowered(key), "") == value &&
                  section.ReadString(Raised(key), "") == value,
              "keys match regardless of letter case");
        Check(section.ReadInteger(key, 12345) == ParseIniInteger(value).value_or(12345),
              "ReadInteger reads the value as ParseIniInteger does");
        Check(ParseIniInteger(value) == ReferenceInteger(value), "integers parse as stated");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckSection(bytes, quillmere::conversion::kUT99FavoritesSection);

    // Also the first section the bytes name, in another letter case.
    const std::size_t open = bytes.find('[');
    const std::size_t close = open == std::string::npos ? open : bytes.find(']', open);
    if (close != std::string::npos)
        CheckSection(bytes, Raised(bytes.substr(open + 1, close - open - 1)));

    // Short inputs double as integer texts.
    if (size <= 24)
        Check(ParseIniInteger(bytes) == ReferenceInteger(bytes), "integers parse as stated");
    return 0;
}
