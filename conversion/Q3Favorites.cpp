#include "conversion/Q3Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"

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

// The line's first two double quotes at or after from (npos for those missing). Looks at 8 bytes
// at a time in plain registers, reading up to 7 bytes past the line's end, which the scanner keeps
// readable: a library search per quote cost more than the short line it searched.
QuotedValue FindQuotes(std::string_view line, std::size_t from) {
    static_assert(LineScanner::kReadableAfterLine >= 8);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
        constexpr std::uint64_t kQuotes = 0x0101010101010101 * '"';
        QuotedValue quotes{std::string_view::npos, std::string_view::npos};
        for (std::size_t at = from; at < line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, sizeof word);
            const std::uint64_t x = word ^ kQuotes;
            // The high bit of each byte of x that is 0, and of no other: no carry crosses a byte.
            std::uint64_t bits = ~(((x & kLow7) + kLow7) | x | kLow7);
            if (line.size() - at < 8) // the bytes after the line belong to no line
                bits &= (std::uint64_t{1} << (8 * (line.size() - at))) - 1;
            if (bits == 0)
                continue;
            if (quotes.open == std::string_view::npos) {
                quotes.open = at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
                bits &= bits - 1;
                if (bits == 0)
                    continue;
            }
            quotes.close = at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
            break;
        }
        return quotes;
    } else {
        const std::size_t open = line.find('"', from);
        return {open, open == std::string_view::npos ? open : line.find('"', open + 1)};
    }
}

} // namespace

void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list) {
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
