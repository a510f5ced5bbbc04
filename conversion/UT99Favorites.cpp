#include "UT99Favorites.h"

#include "AddressEntry.h"
#include "FileSystem.h"
#include "TextScanning.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quillmere::conversion {

namespace {

// The game writes a flag after the port saying whether the player keeps their own description.
constexpr std::string_view kFlagMarkers[] = {"\\False", "\\True"};

// The number N of a key "Favorites[N]" (any letter case, N in decimal without leading zeros),
// or -1 for any other key.
std::int64_t FavoriteNumber(std::string_view key) {
    constexpr std::string_view prefix = "favorites[";
    if (key.size() < prefix.size() + 2 || key.back() != ']')
        return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = key[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != prefix[i])
            return -1;
    }
    const std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - 1);
    if (digits.size() > 10 || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The first "\False" or "\True", whichever comes first; 0 when neither is there.
std::int64_t FlagPos(std::string_view value) {
    std::int64_t first = 0;
    for (const std::string_view marker : kFlagMarkers) {
        const auto pos = FirstPos(marker, value);
        if (pos != 0 && (first == 0 || pos < first))
            first = pos;
    }
    return first;
}

void AddFavorite(std::string_view value, OutputList& list) {
    // Description\host\port\False: t is what lies between the first backslash and the flag.
    const auto a = FirstPos("\\", value);
    const auto b = FlagPos(value);
    const auto t = Slice(value, a + 1, b - a - 1);
    const auto c = FirstPos("\\", t);
    const auto host = Slice(t, 1, c - 1);
    const auto port = Slice(t, c + 1, 10);
    AddHostPortEntry(list, host, port, kUT99Suffix);
}

} // namespace

void AddUT99FavoritesFrom(const IniSection& favorites, OutputList& list) {
    if (!favorites.HasKeys())
        return;
    const std::int32_t count = favorites.ReadInteger("FavoriteCount", 1);

    // Visit the favourite keys that exist, in number order below the count, rather than every
    // number up to it: a damaged count must not cost billions of look-ups.
    std::vector<std::pair<std::int64_t, const std::string*>> numbered;
    for (const std::string& key : favorites.KeyNames()) {
        const std::int64_t number = FavoriteNumber(key);
        if (number >= 0 && number < count)
            numbered.emplace_back(number, &key);
    }
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [number, key] : numbered)
        AddFavorite(favorites.ReadString(*key, ""), list);
}

void AddUT99Favorites(const std::string& folder, OutputList& list) {
    const std::string path = GameFilePath(folder, "UnrealTournament.ini");
    if (!IsExistingFile(path))
        return;
    AddUT99FavoritesFrom(IniSection::Load(path, kUT99FavoritesSection), list);
}

} // namespace quillmere::conversion
