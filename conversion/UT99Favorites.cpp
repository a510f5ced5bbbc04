#include "conversion/UT99Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/HeldAddresses.h"
#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
    if (!EqualsIgnoringAsciiCase(key.substr(0, prefix.size()), prefix))
        return -1;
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

bool BeginsWithFlag(std::string_view rest) {
    return (rest.size() >= kFlagMarkers[0].size() &&
            std::memcmp(rest.data(), kFlagMarkers[0].data(), kFlagMarkers[0].size()) == 0) ||
           (rest.size() >= kFlagMarkers[1].size() &&
            std::memcmp(rest.data(), kFlagMarkers[1].data(), kFlagMarkers[1].size()) == 0);
}

// The first backslash in value at or after from, or value.size() when there is none. Looks at 8
// bytes at a time, reading up to 7 past the value's end: every value here lies in a line of the
// scanner, which keeps LineScanner::kReadableAfterLine bytes readable after each line.
std::size_t NextBackslash(std::string_view value, std::size_t from) {
    static_assert(LineScanner::kReadableAfterLine >= 8);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        for (std::size_t at = from; at < value.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, value.data() + at, sizeof word);
            const std::uint64_t x = word ^ (kOnes * '\\');
            // The lowest byte of x that is 0 gets its high bit set; no byte below it does.
            const std::uint64_t zeros = (x - kOnes) & ~x & kHighBits;
            if (zeros != 0)
                return std::min(value.size(),
                                at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8);
        }
        return value.size();
    } else {
        return std::min(value.size(), value.find('\\', from));
    }
}

// Description\host\port\False: the host and port of a favourite's value; empty when it has none.
// The text between the first backslash and the first flag is split at its first backslash, and the
// port is cut to 10 characters: the first backslash opens the host, the second ends it, and the
// first one after it that begins a flag ends the port. A flag at the first or second backslash
// leaves no host or no port.
std::pair<std::string_view, std::string_view> HostAndPort(std::string_view value) {
    const std::size_t first = NextBackslash(value, 0);
    if (first == value.size() || BeginsWithFlag(value.substr(first)))
        return {};
    const std::size_t second = NextBackslash(value, first + 1);
    if (second == value.size() || BeginsWithFlag(value.substr(second)))
        return {};
    for (std::size_t at = NextBackslash(value, second + 1); at < value.size();
         at = NextBackslash(value, at + 1)) {
        if (BeginsWithFlag(value.substr(at)))
            return {value.substr(first + 1, second - first - 1),
                    value.substr(second + 1, std::min<std::size_t>(10, at - second - 1))};
    }
    return {}; // no flag
}

// The host's four numbers and the port of a favourite's value when it has the shape the game
// nearly always writes, "Description\a.b.c.d\port\False" (or "\True"): after the first backslash,
// four decimal numbers 0 to 255 between dots, a backslash, a decimal port 0 to 65535, each without
// leading zeros, and a flag right after it. For such a value HostAndPort gives that host and port,
// and HeldAddresses would keep them as these numbers; false for any other value, which is taken
// apart by HostAndPort. One pass over the bytes instead of a search for each backslash and a
// second look at the host and port.
bool TakeDottedFavorite(std::string_view value,
                        unsigned char (&dotted)[HeldAddresses::kDottedSize]) {
    const std::size_t first = NextBackslash(value, 0);
    if (first == value.size())
        return false;
    // The longest such text after the first backslash, "255.255.255.255\65535\False", fits in
    // kTail bytes. They are copied, those past the value's end set to 0, which no part of the
    // shape holds: the digits are then read without a bounds check each. The scanner keeps the
    // bytes after the line readable.
    constexpr std::size_t kTail = 32;
    static_assert(LineScanner::kReadableAfterLine >= kTail);
    std::uint64_t words[kTail / 8 + 1] = {};
    const char* const from = value.data() + first + 1;
    const std::size_t size = std::min(kTail, value.size() - first - 1);
    std::memcpy(words, from, kTail);
    for (std::size_t i = 0; i < kTail / 8; ++i) {
        const std::size_t kept = size > 8 * i ? size - 8 * i : 0;
        if (kept >= 8)
            continue;
        // The first kept bytes in memory.
        if constexpr (std::endian::native == std::endian::little)
            words[i] &= (std::uint64_t{1} << (8 * kept)) - 1;
        else
            words[i] &= ~(~std::uint64_t{0} >> (8 * kept));
    }
    char tail[sizeof words];
    std::memcpy(tail, words, sizeof words);
    const auto digit = [&tail](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(tail[at])) - '0';
    };
    std::size_t at = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // 1 to 3 digits, no leading zero, up to 255; a fourth digit is no separator.
        const unsigned d0 = digit(at);
        const unsigned d1 = digit(at + 1);
        const unsigned d2 = digit(at + 2);
        unsigned number;
        if (d0 > 9)
            return false;
        if (d1 > 9) {
            number = d0;
            at += 1;
        } else if (d0 == 0) {
            return false;
        } else if (d2 > 9) {
            number = d0 * 10 + d1;
            at += 2;
        } else {
            number = d0 * 100 + d1 * 10 + d2;
            at += 3;
            if (number > 255)
                return false;
        }
        if (tail[at] != (i < 3 ? '.' : '\\'))
            return false;
        ++at;
        dotted[i] = static_cast<unsigned char>(number);
    }
    // 1 to 5 digits, no leading zero, up to 65535, then a flag.
    unsigned port = digit(at);
    if (port > 9)
        return false;
    std::size_t digits = 1;
    for (; digits < 6 && digit(at + digits) <= 9; ++digits)
        port = port * 10 + digit(at + digits);
    if ((digits > 1 && tail[at] == '0') || port > 65535 || digits == 6)
        return false;
    at += digits;
    // Every byte read so far lies in the value: a 0 would have ended the number before it.
    if (!BeginsWithFlag(std::string_view(tail + at, size - at)))
        return false;
    dotted[4] = static_cast<unsigned char>(port & 0xFF);
    dotted[5] = static_cast<unsigned char>(port >> 8);
    return true;
}

// A line "Favorites[N]=value" as the game writes it: the key in any letter case, N in decimal
// without leading zeros, nothing between the key and "=". Nearly every line of the section has
// that shape, and for those this gives what IniKeyOf and FavoriteNumber would: N and the value.
// Any other line gives false and is read by those two. The line is one the scanner gave.
// (Number and value come back through references: a pair returned in a structure went through
// the stack in pieces and was read back whole, a stall on every favourite.)
bool PlainFavoriteLine(std::string_view line, std::int64_t& number, std::string_view& value) {
    constexpr std::size_t kPrefixSize = 10; // "favorites["
    constexpr std::size_t kMostDigits = 10;
    if (line.size() < kPrefixSize + 3)
        return false;
    // "favorite" in any letter case, 8 bytes at once: a byte ORed with 0x20 gives a lowercase
    // letter only when it is that letter in either case.
    constexpr char kFavorite[8] = {'f', 'a', 'v', 'o', 'r', 'i', 't', 'e'};
    std::uint64_t word;
    std::uint64_t favorite;
    std::memcpy(&word, line.data(), sizeof word);
    std::memcpy(&favorite, kFavorite, sizeof favorite);
    if ((word | 0x2020202020202020) != favorite || (line[8] | 0x20) != 's' || line[9] != '[')
        return false;
    // Up to 8 digits in one go, as the scanner keeps bytes readable after the line.
    std::size_t at = kPrefixSize;
    number = 0;
    if constexpr (std::endian::native == std::endian::little) {
        static_assert(LineScanner::kReadableAfterLine >= 8);
        std::uint64_t digitBytes;
        std::memcpy(&digitBytes, line.data() + at, sizeof digitBytes);
        const std::uint64_t values = digitBytes - 0x3030303030303030;
        // The high bit of the first byte that is no digit is set, and none before it.
        const std::uint64_t others = (values | (values + 0x7676767676767676)) & 0x8080808080808080;
        const std::size_t count =
            std::min(line.size() - at,
                     others == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(others)) / 8);
        if (count > 0) {
            // The digits' values to the top bytes, zeros below, then combined pair by pair.
            std::uint64_t combined = values << (64 - 8 * count);
            combined = (combined * 2561) >> 8;
            combined = ((combined & 0x00FF00FF00FF00FF) * 6553601) >> 16;
            number =
                static_cast<std::int64_t>(((combined & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
        }
        at += count;
    }
    const std::size_t digitsEnd = std::min(line.size(), kPrefixSize + kMostDigits);
    while (at < digitsEnd && line[at] >= '0' && line[at] <= '9')
        number = number * 10 + (line[at++] - '0');
    const std::size_t digits = at - kPrefixSize;
    if (digits == 0 || (digits > 1 && line[kPrefixSize] == '0') || line.size() - at < 2 ||
        line[at] != ']' || line[at + 1] != '=')
        return false;
    value = IniValueOf(line.substr(at + 2));
    return true;
}

// The favourites of a section in number order, each number once (the first key of a number in
// the file wins), and only those below the count. A file as the game writes it has the count
// first and the favourites in order: those are appended as they come. Whatever arrives out of
// order, or before the count, waits until the section has been read.
class FavoriteCollector final {
  public:
    explicit FavoriteCollector(HeldAddresses& held) : held_(held) {}

    void Visit(std::string_view line) {
        std::int64_t number;
        std::string_view value;
        if (PlainFavoriteLine(line, number, value)) {
            VisitFavorite(number, value);
            return;
        }
        const auto pair = IniKeyOf(line);
        if (!pair)
            return;
        if (EqualsIgnoringAsciiCase(pair->key, "FavoriteCount")) {
            if (!countSeen_)
                count_ = ParseIniInteger(pair->value).value_or(1);
            countSeen_ = true;
            return;
        }
        VisitFavorite(FavoriteNumber(pair->key), pair->value);
    }

    // A key's number (-1: not a favourite key) and its value.
    void VisitFavorite(std::int64_t number, std::string_view value) {
        if (number < next_)
            return; // not a favourite, or one whose number has been settled
        if (countSeen_ && number == next_ && waiting_.empty()) {
            if (number < count_)
                Hold(value);
            ++next_;
            return;
        }
        const auto [host, port] = HostAndPort(value);
        waiting_.push_back({number, pieces_.size(), host.size(), port.size()});
        pieces_.append(host).append(port);
    }

    // Appends the favourites still waiting, once the whole section has been read.
    void Finish() {
        const auto byNumber = [](const Waiting& x, const Waiting& y) {
            return x.number < y.number;
        };
        if (!std::is_sorted(waiting_.begin(), waiting_.end(), byNumber))
            std::stable_sort(waiting_.begin(), waiting_.end(), byNumber);
        std::int64_t previous = next_ - 1;
        for (const Waiting& favorite : waiting_) {
            if (favorite.number >= count_)
                break;
            if (favorite.number == previous)
                continue;
            previous = favorite.number;
            const std::string_view host =
                std::string_view(pieces_).substr(favorite.offset, favorite.hostLength);
            const std::string_view port = std::string_view(pieces_).substr(
                favorite.offset + favorite.hostLength, favorite.portLength);
            held_.Add(host, port);
        }
        waiting_.clear();
    }

  private:
    void Hold(std::string_view value) {
        unsigned char dotted[HeldAddresses::kDottedSize];
        if (TakeDottedFavorite(value, dotted)) {
            held_.AddDotted(dotted);
            return;
        }
        const auto [host, port] = HostAndPort(value);
        held_.Add(host, port);
    }

    struct Waiting {
        std::int64_t number;
        std::size_t offset; // of the host in pieces_, the port right behind it
        std::size_t hostLength;
        std::size_t portLength;
    };

    HeldAddresses& held_;
    bool countSeen_ = false;
    std::int64_t count_ = 1; // a missing count reads as one favourite
    std::int64_t next_ = 0;  // the numbers below have been settled
    std::vector<Waiting> waiting_;
    std::string pieces_; // the hosts and ports of the waiting favourites
};

void Collect(LineScanner& scanner, HeldAddresses& held) {
    FavoriteCollector favorites(held);
    // Only the favourite keys that exist are visited, rather than every number up to the count:
    // a damaged count such as 2147483647 must not cost billions of look-ups.
    ForEachLineInSection(scanner, kUT99FavoritesSection,
                         [&favorites](std::string_view line) { favorites.Visit(line); });
    favorites.Finish();
}

// Hands the held favourites to the list, once the file has been read through.
void AppendHeld(const HeldAddresses& held, OutputList& list) {
    EntryBatch entries(list);
    held.AppendTo(entries, kUT99Suffix);
    entries.Flush();
}

} // namespace

void AddUT99FavoritesFrom(LineScanner& scanner, OutputList& list) {
    HeldAddresses held;
    Collect(scanner, held);
    AppendHeld(held, list);
}

std::string UT99FilePath(const std::string& folder) {
    return GameFilePath(folder, kUT99FileName);
}

void AddUT99Favorites(const std::string& folder, OutputList& list) {
    const std::string path = UT99FilePath(folder);
    if (!IsExistingFile(path))
        return;
    // A file that cannot be read, wholly or in part, counts as absent: it adds no entry, and this
    // source never ends a run.
    NamingTheFileWhenMemoryRunsOut(path, [&] {
        HeldAddresses held;
        try {
            LineScanner scanner(path);
            Collect(scanner, held);
            scanner.Close();
        } catch (const EInOutError&) {
            return;
        }
        AppendHeld(held, list);
    });
}

} // namespace quillmere::conversion
