#include "conversion/UT99Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/HeldAddresses.h"
#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"
#include "conversion/X86Vectors.h"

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

// 8 bytes at p as a number, p[i] in its bits 8i to 8i + 7, whatever the processor's byte order.
std::uint64_t LittleEndianWordAt(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The number written by count (1 to 8) decimal digits, given as a word of digit values (each
// byte's value minus '0', the first digit in the low byte; what lies past count is ignored).
std::uint32_t DecimalValue(std::uint64_t digitValues, std::size_t count) {
    // The digits to the top bytes, zeros below, then combined pair by pair.
    std::uint64_t combined = digitValues << (64 - 8 * count);
    combined = (combined * 2561) >> 8;
    combined = ((combined & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((combined & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// The two looks TakeDottedFavorite takes at a value's bytes. FirstBackslash: where the first
// backslash of a favourite's value stands (its size when there is none). NonDigitBits: which of
// the 24 bytes at a place are decimal digits, bit i set when bytes[i] is none (bits 24 and above
// may be set too), without a branch per byte.
struct PortableBytes {
    static std::size_t FirstBackslash(std::string_view value) { return NextBackslash(value, 0); }

    static std::uint64_t NonDigitBits(const unsigned char* bytes) {
        constexpr std::uint64_t kEveryByte = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::uint64_t word = LittleEndianWordAt(bytes + 8 * i);
            // The high bit of each byte: its low seven bits are at least '0'; at least '9' + 1.
            // No sum carries from one byte into the next.
            const std::uint64_t low = word & ~kHighBits;
            const std::uint64_t fromZero = low + kEveryByte * (0x80 - '0');
            const std::uint64_t pastNine = low + kEveryByte * (0x80 - '9' - 1);
            const std::uint64_t digits = fromZero & ~pastNine & ~word & kHighBits;
            // One bit a byte, gathered into the top byte by the multiplication.
            const std::uint64_t others = (digits ^ kHighBits) >> 7;
            bits |= ((others * 0x0102040810204080) >> 56) << (8 * i);
        }
        return bits;
    }
};

#ifdef QUILLMERE_X86_VECTORS
// The same with SSE2, which every x86-64 processor runs, 32 bytes at a time: a server's name
// seldom runs longer, so the backslash after it is found in one look, whatever its length.
struct Sse2Bytes {
    static std::size_t FirstBackslash(std::string_view value) {
        static_assert(LineScanner::kReadableAfterLine >= 32);
        const __m128i backslash = _mm_set1_epi8('\\');
        const auto backslashesIn = [&backslash](const char* p) {
            return static_cast<std::uint32_t>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), backslash)));
        };
        for (std::size_t at = 0; at < value.size(); at += 32) {
            const std::uint32_t found =
                backslashesIn(value.data() + at) | backslashesIn(value.data() + at + 16) << 16;
            if (found != 0)
                return std::min(value.size(),
                                at + static_cast<std::size_t>(std::countr_zero(found)));
        }
        return value.size();
    }

    static std::uint64_t NonDigitBits(const unsigned char* bytes) {
        const auto digitsIn = [](const unsigned char* p) {
            const __m128i values = _mm_sub_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
            // A byte is a digit when its value less '0' is, unsigned, at most 9.
            return std::uint64_t{static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values)))};
        };
        return ~(digitsIn(bytes) | digitsIn(bytes + 16) << 16);
    }
};
#endif

// The host's four numbers and the port of a favourite's value when it has the shape the game
// nearly always writes, "Description\a.b.c.d\port\False" (or "\True"): after the first backslash,
// four decimal numbers 0 to 255 between dots, a backslash, a decimal port 0 to 65535, each without
// leading zeros, and a flag right after it. For such a value HostAndPort gives that host and port,
// and HeldAddresses would keep them as this record; false for any other value, which is taken
// apart by HostAndPort.
//
// One pass over the bytes, and no branch on how many digits a number has: a server list holds
// addresses of every length, in no order, and a branch on each length missed about as often as it
// was right (on a million scattered addresses, a third more time of the reader's own than on
// addresses counting up).
template <typename Bytes> bool TakeDottedFavorite(std::string_view value, std::uint64_t& record) {
    const std::size_t first = Bytes::FirstBackslash(value);
    if (first == value.size())
        return false;
    // The longest such text after the first backslash, "255.255.255.255\65535\False", is 27
    // bytes; the numbers end within the first 24. kTail bytes are copied, which covers every word
    // read below, and what lies past the value's end is never taken for part of it. The scanner
    // keeps that many bytes after the line readable.
    constexpr std::size_t kTail = 40;
    static_assert(LineScanner::kReadableAfterLine >= kTail);
    unsigned char tail[kTail];
    std::memcpy(tail, value.data() + first + 1, kTail);
    const std::size_t size = std::min<std::size_t>(32, value.size() - first - 1);

    // Where the five numbers end: at the first five bytes that are no digits among the first 24
    // in the value, or at its end or byte 24 and after, which no number of the shape reaches.
    std::uint64_t ends =
        Bytes::NonDigitBits(tail) | (~std::uint64_t{0} << std::min<std::size_t>(size, 24));
    std::size_t stops[5];
    for (std::size_t& stop : stops) {
        stop = static_cast<std::size_t>(std::countr_zero(ends));
        ends &= ends - 1;
    }
    std::uint32_t numbers[5];
    bool shaped = true;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // 1 to 3 digits; any other length fails the shape, and only keeps the shift in the word.
        const std::size_t length = stops[i] - begin;
        shaped &= length - 1 < 3 && (length == 1 || tail[begin] != '0');
        std::uint32_t digits;
        std::memcpy(&digits, tail + begin, sizeof digits);
        if constexpr (std::endian::native == std::endian::big)
            digits = __builtin_bswap32(digits);
        // The digits' values moved up to end in the third byte, zeros below them.
        digits = (digits - 0x30303030) << (8 * ((3 - length) & 3));
        numbers[i] = (digits & 0xFF) * 100 + ((digits >> 8) & 0xFF) * 10 + ((digits >> 16) & 0xFF);
        begin = stops[i] + 1;
    }
    // The port: 1 to 5 digits.
    const std::size_t portLength = stops[4] - begin;
    shaped &= portLength - 1 < 5 && (portLength == 1 || tail[begin] != '0');
    numbers[4] = DecimalValue(LittleEndianWordAt(tail + begin) - 0x3030303030303030,
                              std::clamp<std::size_t>(portLength, 1, 5));
    shaped &= (numbers[0] | numbers[1] | numbers[2] | numbers[3]) <= 255 && numbers[4] <= 65535;
    shaped &= tail[stops[0]] == '.' && tail[stops[1]] == '.' && tail[stops[2]] == '.' &&
              tail[stops[3]] == '\\';
    // A flag right after the port, within the value. A separator at or past the value's end
    // leaves no room for one.
    const std::uint64_t flag = LittleEndianWordAt(tail + stops[4]);
    constexpr std::uint64_t kFalse = 0x65736C61465C; // "\False", the first byte lowest
    constexpr std::uint64_t kTrue = 0x657572545C;    // "\True"
    shaped &= ((flag & 0xFFFFFFFFFFFF) == kFalse && stops[4] + 6 <= size) ||
              ((flag & 0xFFFFFFFFFF) == kTrue && stops[4] + 5 <= size);
    if (!shaped)
        return false;
    record =
        HeldAddresses::DottedRecord(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
    return true;
}

// A line "Favorites[N]=value" as the game writes it: the key in any letter case, N in decimal
// without leading zeros, nothing between the key and "=". Nearly every line of the section has
// that shape, and for those this gives what IniKeyOf and FavoriteNumber would: N and the value.
// Any other line gives false and is read by those two. The line is one the scanner gave.
// (Number and value come back through references: a pair returned in a structure went through
// the stack in pieces and was read back whole, a stall on every favourite.)
[[gnu::always_inline]] inline bool PlainFavoriteLine(std::string_view line, std::int64_t& number,
                                                     std::string_view& value) {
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
        if (count > 0)
            number = DecimalValue(values, count);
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
// order, or before the count, waits until the section has been read. Bytes: PortableBytes or
// Sse2Bytes.
template <typename Bytes> class FavoriteCollector final {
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
        std::uint64_t dotted;
        if (TakeDottedFavorite<Bytes>(value, dotted)) {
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

template <typename Bytes> void CollectWith(LineScanner& scanner, HeldAddresses& held) {
    FavoriteCollector<Bytes> favorites(held);
    // Only the favourite keys that exist are visited, rather than every number up to the count:
    // a damaged count such as 2147483647 must not cost billions of look-ups.
    ForEachLineInSection(scanner, kUT99FavoritesSection,
                         [&favorites](std::string_view line) { favorites.Visit(line); });
    favorites.Finish();
}

void Collect(LineScanner& scanner, HeldAddresses& held, VectorWidth width) {
#ifdef QUILLMERE_X86_VECTORS
    if (width != VectorWidth::Portable) {
        CollectWith<Sse2Bytes>(scanner, held);
        return;
    }
#endif
    (void)width;
    CollectWith<PortableBytes>(scanner, held);
}

// Hands the held favourites to the list, once the file has been read through.
void AppendHeld(const HeldAddresses& held, OutputList& list) {
    EntryBatch entries(list);
    held.AppendTo(entries, kUT99Suffix);
    entries.Flush();
}

} // namespace

void AddUT99FavoritesAtWidth(LineScanner& scanner, OutputList& list, VectorWidth width) {
    HeldAddresses held;
    Collect(scanner, held, width);
    AppendHeld(held, list);
}

void AddUT99FavoritesFrom(LineScanner& scanner, OutputList& list) {
    AddUT99FavoritesAtWidth(scanner, list, ChosenVectorWidth());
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
            Collect(scanner, held, ChosenVectorWidth());
            scanner.Close();
        } catch (const EInOutError&) {
            return;
        }
        AppendHeld(held, list);
    });
}

} // namespace quillmere::conversion
