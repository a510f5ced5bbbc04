#include "conversion/Q3Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"
#include "conversion/X86Vectors.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillmere::conversion {

namespace {

constexpr std::string_view kServerPrefix = "seta server";

struct QuotedValue {
    std::size_t open;  // the first double quote of the line
    std::size_t close; // the next one, or std::string_view::npos
};

// The line's first two double quotes at or after from (npos for those missing), kStride bytes at
// a time: bitsAt(p) has bit kBitsPerByte * i set when p[i] is a quote, and no bit of another
// byte. The search reads up to kStride - 1 bytes past the line's end, which the scanner keeps
// readable: a library search per quote cost more than the short line it searched.
template <std::size_t kStride, std::size_t kBitsPerByte, typename BitsAt>
QuotedValue FindQuotesWith(std::string_view line, std::size_t from, BitsAt bitsAt) {
    static_assert(LineScanner::kReadableAfterLine >= kStride && kStride * kBitsPerByte <= 64);
    QuotedValue quotes{std::string_view::npos, std::string_view::npos};
    for (std::size_t at = from; at < line.size(); at += kStride) {
        std::uint64_t bits = bitsAt(line.data() + at);
        if (line.size() - at < kStride) // the bytes after the line belong to no line
            bits &= (std::uint64_t{1} << (kBitsPerByte * (line.size() - at))) - 1;
        if (bits == 0)
            continue;
        if (quotes.open == std::string_view::npos) {
            quotes.open = at + static_cast<std::size_t>(std::countr_zero(bits)) / kBitsPerByte;
            bits &= bits - 1;
            if (bits == 0)
                continue;
        }
        quotes.close = at + static_cast<std::size_t>(std::countr_zero(bits)) / kBitsPerByte;
        break;
    }
    return quotes;
}

// 8 bytes at a time in plain registers.
QuotedValue FindQuotesPortable(std::string_view line, std::size_t from) {
    if constexpr (std::endian::native == std::endian::little) {
        return FindQuotesWith<8, 8>(line, from, [](const char* p) {
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
            constexpr std::uint64_t kQuotes = 0x0101010101010101 * '"';
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t x = word ^ kQuotes;
            // The high bit of each byte of x that is 0, and of no other: no carry crosses a byte.
            return ~(((x & kLow7) + kLow7) | x | kLow7);
        });
    } else {
        const std::size_t open = line.find('"', from);
        return {open, open == std::string_view::npos ? open : line.find('"', open + 1)};
    }
}

#ifdef QUILLMERE_X86_VECTORS
// 32 bytes at a time in two SSE2 compares, which every x86-64 processor runs: a favourite's line
// is seldom longer, so the two quotes come from one look.
QuotedValue FindQuotesSse2(std::string_view line, std::size_t from) {
    return FindQuotesWith<32, 1>(line, from, [](const char* p) {
        const __m128i quote = _mm_set1_epi8('"');
        const auto quotesIn = [&quote](const char* bytes) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), quote))));
        };
        return quotesIn(p) | (quotesIn(p + 16) << 16);
    });
}
#endif

template <QuotedValue (*FindQuotes)(std::string_view, std::size_t)>
void AddQ3FavoritesWith(LineScanner& scanner, OutputList& list) {
    EntryBatch entries(list);
    // Nearly every line of a q3config.cfg begins with "seta", so the scanner's search for lines
    // that begin with a byte would pass over next to none of them: the plain loop is quicker.
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        if (!line.starts_with(kServerPrefix) || line.starts_with("seta server_"))
            continue;
        // seta server1 "10.0.0.5:27960": the value between the first double quote and the next
        // one (the prefix holds none). Whatever follows the closing quote (blanks, a comment) is
        // not part of it; a line without a complete quoted value has none.
        const auto [open, close] = FindQuotes(line, kServerPrefix.size());
        if (close == std::string_view::npos)
            continue;
        // An empty value is an unused slot; a single character is no address either.
        if (close - open - 1 < 2)
            continue;
        entries.AddAddress(line.substr(open + 1, close - open - 1), kQ3Suffix);
    }
    entries.Flush();
}

} // namespace

void AddQ3FavoritesAtWidth(LineScanner& scanner, OutputList& list, VectorWidth width) {
#ifdef QUILLMERE_X86_VECTORS
    if (width != VectorWidth::Portable) {
        AddQ3FavoritesWith<FindQuotesSse2>(scanner, list);
        return;
    }
#endif
    (void)width;
    AddQ3FavoritesWith<FindQuotesPortable>(scanner, list);
}

void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list) {
    AddQ3FavoritesAtWidth(scanner, list, ChosenVectorWidth());
}

void AddQ3Favorites(const std::string& file, OutputList& list) {
    if (!IsExistingFile(file))
        return;
    NamingTheFileWhenMemoryRunsOut(file, [&] {
        LineScanner scanner(file);
        AddQ3FavoritesFrom(scanner, list);
        scanner.Close();
    });
}

} // namespace quillmere::conversion
