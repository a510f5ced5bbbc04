/*
 * Feeds bytes to LineScanner from memory, from files and through sources that hand them out in
 * small pieces, and checks which lines come back. AllLines drains a scanner through AtEnd and
 * NextLine, and its result is the plain reading that BeginningWith holds against
 * NextLineBeginningWith. The tables fix the rules for blanks, CRs, Ctrl-Z, byte-order marks and
 * UTF-16LE; other tests cover buffer boundaries, the alignment of read addresses and switching
 * between the two ways of taking a line.
 */
#include "conversion/LineScanner.h"

#include "conversion/MemorySource.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace quillmere::conversion {
namespace {

// AtEnd is asked before each NextLine because it also passes over blank lines: after the last real
// line, trailing blanks must not yield one more.
std::vector<std::string> AllLines(LineScanner& scanner) {
    std::vector<std::string> lines;
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        // Searches may read this far past a line; under AddressSanitizer a short buffer shows.
        volatile char last = line.data()[line.size() + LineScanner::kReadableAfterLine - 1];
        // The volatile read above is one the compiler may not drop; this cast just keeps the
        // unused variable from drawing a warning.
        static_cast<void>(last);
        lines.emplace_back(line);
    }
    return lines;
}

// The scanner dies on return, so the lines have to be strings of their own and not views.
std::vector<std::string> LinesOf(std::string bytes) {
    auto scanner = LineScanner::FromText(std::move(bytes));
    return AllLines(scanner);
}

using Lines = std::vector<std::string>;

struct ScanCase {
    const char* what;
    std::string bytes;
    Lines expected;
};

TEST(LineScanner, SplitsLinesTheWayTheReadersExpect) {
    // Texts holding NUL bytes are built with an explicit length, since a plain literal would end
    // at the first NUL. Some literals are split after a hex escape because the escape would
    // otherwise swallow following letters such as the c and d of "cd". In the surrogate row the
    // units D83D and DE00 join to U+1F600, which is F0 9F 98 80 in UTF-8.
    const ScanCase cases[] = {
        {"empty file", "", {}},
        {"only blanks and line ends", " \t\r\n\n  \r\n\x01\x1F", {}},
        {"LF line ends", "a\nb\n", {"a", "b"}},
        {"CR LF reads the same as LF", "a\r\nb\r\n", {"a", "b"}},
        {"last line without a line end", "a\nlast", {"a", "last"}},
        {"leading tabs and spaces are dropped", "\t\t  a b\n", {"a b"}},
        {"trailing blanks stay", "a \t\nb", {"a \t", "b"}},
        {"blank lines never arrive", "a\n\n\n   \nb", {"a", "b"}},
        {"a lone CR is dropped, not a line end", "a\rb\nc", {"ab", "c"}},
        {"CR CR LF", "a\r\r\nb", {"a", "b"}},
        {"CR LF split by the end of a 64-byte block",
         std::string(63, 'x') + "\r\n" + "y\r\n",
         {std::string(63, 'x'), "y"}},
        {"a lone CR at the end of a 64-byte block",
         std::string(63, 'x') + "\ry\nz\r\n",
         {std::string(63, 'x') + "y", "z"}},
        {"lines after a lone CR", "a\rb\nc\r\nd\ne", {"ab", "c", "d", "e"}},
        {"a CR as the last byte", "a\nb\r", {"a", "b"}},
        {"Ctrl-Z mid-line ends the line and the scan",
         "ab\x1A"
         "cd\nef\n",
         {"ab"}},
        {"Ctrl-Z after blanks ends the scan",
         "a\n  \x1A"
         "b\n",
         {"a"}},
        {"file of only Ctrl-Z", "\x1A\x1A", {}},
        {"bytes above 127 are not blanks", "\xA0x\n\xFF", {"\xA0x", "\xFF"}},
        {"NUL is a blank at the start, text inside",
         std::string("\0a\0b\n", 5),
         {std::string("a\0b", 3)}},
        {"UTF-8 byte-order mark is dropped", "\xEF\xBB\xBFServer\n", {"Server"}},
        {"byte-order mark alone", "\xEF\xBB\xBF", {}},
        {"UTF-8 mark only at the start",
         "a\n\xEF\xBB\xBF"
         "b",
         {"a", "\xEF\xBB\xBF"
               "b"}},
        {"two bytes that are not a mark", "\xEF\xBB", {"\xEF\xBB"}},
        {"UTF-16LE with mark becomes UTF-8",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\xE9\0\x10\x04\n\0",
                     14),
         {"a", "\xC3\xA9\xD0\x90"}},
        {"UTF-16LE surrogate pair",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
         {"\xF0\x9F\x98\x80"}},
        {"UTF-16LE odd byte count ends in U+FFFD",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         {"a\xEF\xBF\xBD"}},
        {"UTF-16LE lone surrogate", std::string("\xFF\xFE\x00\xD8x\0", 6), {"\xEF\xBF\xBDx"}},
        {"UTF-16LE Ctrl-Z ends the scan", std::string("\xFF\xFEx\0\x1A\0y\0", 8), {"x"}},
        {"UTF-16LE mark alone", "\xFF\xFE", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.bytes), c.expected) << c.what;
}

TEST(LineScanner, AtEndStaysTrueAtCtrlZ) {
    auto scanner = LineScanner::FromText("a\x1A"
                                         "b");
    // Stops the test here on failure, as NextLine below relies on there being a line.
    ASSERT_FALSE(scanner.AtEnd());
    EXPECT_EQ(scanner.NextLine(), "a");
    EXPECT_TRUE(scanner.AtEnd());
    EXPECT_TRUE(scanner.AtEnd()) << "byte 26 is never consumed";
}

// A read may end inside a byte-order mark, a UTF-16 unit, a surrogate pair or a CR LF; none of
// these cuts may change the lines.
TEST(LineScanner, GivesTheSameLinesHoweverTheBytesArrive) {
    const std::string text =
        std::string("\xFF\xFE") + std::string("a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0\r\0\n\0b\0", 18);
    // Odd steps cut through two-byte units, and a step of 2 separates the halves of the surrogate
    // pair.
    for (std::size_t step : {1u, 2u, 3u, 5u}) {
        LineScanner scanner(std::make_unique<MemorySource>(text, step));
        EXPECT_EQ(AllLines(scanner), (Lines{"a", "\xF0\x9F\x98\x80", "b"})) << "step " << step;
    }
    // The three-byte mark is split by steps 1 and 2. The blank before "one" and the CR inside
    // "two\rX" are dropped, and nothing after the Ctrl-Z arrives.
    const std::string plain = "\xEF\xBB\xBF one\r\ntwo\rX\r\n\x1Athree";
    for (std::size_t step : {1u, 2u, 7u}) {
        LineScanner scanner(std::make_unique<MemorySource>(plain, step));
        EXPECT_EQ(AllLines(scanner), (Lines{"one", "twoX"})) << "step " << step;
    }
    for (std::size_t step : {MemorySource::kWhole, std::size_t{3}}) {
        LineScanner scanner(MemorySource::Viewing(plain, step));
        EXPECT_EQ(AllLines(scanner), (Lines{"one", "twoX"})) << "viewed, step " << step;
    }
}

TEST(LineScanner, ReturnsALongLineWholeFromAFile) {
    // Declared before the scanner and so destroyed after it: the folder is removed when the
    // scanner no longer exists.
    testing::TempFolder folder;
    // The line has 3,145,745 bytes. One of them becomes a CR, so 3,145,744 are expected back.
    std::string longLine(3 * 1024 * 1024 + 17, 'x');
    longLine[1000] = '\r'; // dropped, wherever it falls
    const std::string path = folder.Write("long.ini", "first\r\n" + longLine + "\r\nlast");

    LineScanner scanner(path);
    const Lines lines = AllLines(scanner);
    scanner.Close();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1].size(), longLine.size() - 1);
    EXPECT_EQ(lines[1].find('\r'), std::string::npos);
    EXPECT_EQ(lines[2], "last");
}

TEST(LineScanner, ReadsManyLinesAcrossBufferBoundaries) {
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 100000; ++i) {
        expected.push_back("line " + std::to_string(i));
        bytes += (i % 3 ? "  " : "") + expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    EXPECT_EQ(LinesOf(bytes), expected);
}

// Bytes from memory in pieces, noting where in memory each read was asked to put them.
class RecordingSource final : public ByteSource {
  public:
    // Keeps a reference to the caller's vector, which must outlive this source and therefore the
    // scanner that owns it.
    RecordingSource(std::string bytes, std::size_t pieceSize, std::vector<std::uintptr_t>& at)
        : inner_(std::move(bytes), pieceSize), at_(at) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        // Noted before the bytes are fetched, so the read that finds the end is recorded too.
        at_.push_back(reinterpret_cast<std::uintptr_t>(buffer));
        return inner_.Read(buffer, capacity);
    }

  private:
    MemorySource inner_;
    std::vector<std::uintptr_t>& at_;
};

TEST(LineScanner, ReadsIntoMemoryAlignedToACacheLine) {
    // Lines of uneven lengths across many reads, one longer than a read, one cut by the end; in
    // the file's own bytes, and saved as UTF-16LE, which is read through a decoder.
    std::string text;
    // Counts the line of b's and "last" in advance. Of the 40,000 lines in the loop, the 413 whose
    // number divides by 97 are empty, so 39,589 lines are expected.
    std::size_t lineCount = 2;
    for (int i = 0; i < 40000; ++i) {
        text += std::string(static_cast<std::size_t>(i % 97), 'a') + (i % 2 ? "\r\n" : "\n");
        lineCount += i % 97 != 0; // blank lines are never handed out
    }
    text += std::string(700000, 'b') + "\nlast";
    // For ASCII text, UTF-16LE is each byte followed by a zero byte, after the mark FF FE.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const auto& [what, bytes] : {std::pair{"UTF-8", text}, std::pair{"UTF-16LE", utf16}}) {
        // 4093 is 63 times 64 plus 61, so a scanner that simply put the next piece behind the last
        // one would soon ask for an unaligned address.
        for (const std::size_t pieceSize : {MemorySource::kWhole, std::size_t{4093}}) {
            std::vector<std::uintptr_t> at;
            LineScanner scanner(std::make_unique<RecordingSource>(bytes, pieceSize, at));
            const Lines lines = AllLines(scanner);
            EXPECT_EQ(lines.size(), lineCount) << what;
            // Guards the loop below, which would pass without checking anything if no reads had
            // been recorded.
            ASSERT_GT(at.size(), 10u) << what;
            for (const std::uintptr_t address : at)
                EXPECT_EQ(address % 64, 0u) << what << ", pieces of " << pieceSize;
        }
    }
}

// The lines NextLineBeginningWith gives, and those the plain loop gives that begin with prefix.
std::pair<Lines, Lines> BeginningWith(const std::string& bytes, std::string_view prefix,
                                      std::size_t pieceSize = MemorySource::kWhole) {
    // The scanner under test gets the bytes in pieces, while the lines it is compared with come
    // from LinesOf, which takes the text in one go.
    LineScanner scanner(std::make_unique<MemorySource>(bytes, pieceSize));
    Lines found;
    while (const auto line = scanner.NextLineBeginningWith(prefix)) {
        volatile char last = line->data()[line->size() + LineScanner::kReadableAfterLine - 1];
        static_cast<void>(last);
        found.emplace_back(*line);
    }
    // An empty result must mean that the input is used up, not merely that the search gave up
    // early.
    EXPECT_TRUE(scanner.AtEnd());
    Lines expected;
    for (std::string& line : LinesOf(bytes))
        if (line.starts_with(prefix))
            expected.push_back(std::move(line));
    return {found, expected};
}

TEST(LineScanner, PassesOverLinesThatDoNotBeginWithAPrefix) {
    const std::string manyLines = [] {
        std::string bytes;
        // Each round adds two lines beginning with F, one of them a Favorites line, then an
        // indented line of changing length and a blank one. The changing length shifts later lines
        // to different places within a block.
        for (int i = 0; i < 20000; ++i)
            bytes += "Favorites=" + std::to_string(i) +
                     "\r\nFoo=1\r\n  x=" + std::string(static_cast<std::size_t>(i % 90), 'y') +
                     "\r\n\r\n";
        return bytes;
    }();
    // A lone CR vanishes before the prefix is compared: "Fav\rorites=1" matches, while
    // "x\rFavorites=1" is the line "xFavorites=1" and does not. Ctrl-Z cuts instead, so
    // "Favor\x1Aites=1" leaves just "Favor", which is too short to match.
    const ScanCase cases[] = {
        {"only the lines that begin with it, in order",
         "Favorites=1\nOther\n  Favorites=2\n\r\n\tFavorites=3",
         {"Favorites=1", "Favorites=2", "Favorites=3"}},
        {"a line that begins with the first byte only", "Fav\nFavoritesX\nF\n", {"FavoritesX"}},
        {"inside a line it does not count", "x Favorites=1\n", {}},
        {"a lone CR inside the word is dropped", "Fav\rorites=1\r\n", {"Favorites=1"}},
        {"a lone CR splits no line", "x\rFavorites=1\nFavo\r", {}},
        {"a lone CR before the word, after blanks", "  \rFavorites=1\n", {"Favorites=1"}},
        {"CR LF", "a\r\nFavorites=1\r\nFavorites\r\n", {"Favorites=1", "Favorites"}},
        {"Ctrl-Z ends the lines", "Favorites=1\x1A\nFavorites=2\n", {"Favorites=1"}},
        {"Ctrl-Z inside the word", "Favor\x1Aites=1\n", {}},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "Favorites=1\nFavorites=2",
         {"Favorites=1", "Favorites=2"}},
        {"UTF-16LE",
         std::string("\xFF\xFE"
                     "F\0a\0v\0o\0r\0i\0t\0e\0s\0\n\0",
                     22),
         {"Favorites"}},
        {"blanks only", " \r\n\t\n", {}},
        {"a long line that is not one, then one",
         std::string(300000, 'x') + "\nFavorites=1\n" + std::string(300000, ' ') + "Favorites=2",
         {"Favorites=1", "Favorites=2"}},
        {"a long favourite line",
         "a\nFavorites=" + std::string(600000, 'y') + "\n",
         {"Favorites=" + std::string(600000, 'y')}},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {MemorySource::kWhole, std::size_t{1}, std::size_t{7}}) {
            const auto [found, expected] = BeginningWith(c.bytes, "Favorites", piece);
            EXPECT_EQ(found, c.expected) << c.what << ", pieces of " << piece;
            // Checks the plain loop against the table as well, so that the two ways of reading
            // cannot agree on a wrong answer.
            EXPECT_EQ(expected, c.expected) << c.what << " (the plain loop)";
        }
    }
    for (const std::size_t piece : {MemorySource::kWhole, std::size_t{4093}}) {
        const auto [found, expected] = BeginningWith(manyLines, "Favorites", piece);
        EXPECT_EQ(found.size(), 20000u);
        EXPECT_EQ(found, expected) << "many lines, pieces of " << piece;
        // The one-byte prefix also takes the Foo lines, which doubles the count to 40,000.
        const auto [foundF, expectedF] = BeginningWith(manyLines, "F", piece);
        EXPECT_EQ(foundF.size(), 40000u);
        EXPECT_EQ(foundF, expectedF) << "the prefix F, pieces of " << piece;
    }
}

// Both calls move the same position forward, and lines passed over in a search are gone: after "d"
// is found, "Fc" cannot be had any more. The searches change their first byte from F to d to s
// within one short text, so marks made for an earlier byte must not be used for a later one.
TEST(LineScanner, MixesLinesBeginningWithAPrefixAndAnyLines) {
    auto scanner = LineScanner::FromText("Fa\nb\nFc\nd\n se\nsf\nFg\n \n");
    EXPECT_EQ(scanner.NextLineBeginningWith("F"), "Fa");
    EXPECT_EQ(scanner.NextLine(), "b");
    EXPECT_EQ(scanner.NextLineBeginningWith("d"), "d") << "the line Fc is passed over";
    EXPECT_EQ(scanner.NextLineBeginningWith("s"), "se") << "another byte, in the same buffer";
    ASSERT_FALSE(scanner.AtEnd());
    EXPECT_EQ(scanner.NextLine(), "sf");
    EXPECT_EQ(scanner.NextLineBeginningWith(""), "Fg") << "an empty prefix: any line";
    // Leading blanks are removed before the comparison, so this search can never match and uses up
    // the rest of the input.
    EXPECT_EQ(scanner.NextLineBeginningWith(" "), std::nullopt) << "no line begins with a blank";
    EXPECT_TRUE(scanner.AtEnd());
}

} // namespace
} // namespace quillmere::conversion
