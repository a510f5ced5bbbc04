/*
 * Runs MarkLineEnds over short hand-made texts and long mixed ones at the widths
 * AvailableVectorWidths gives, and compares the bit masks it writes with known positions. MarksOf
 * and StartsOf turn those masks into position lists, so a failing row shows places in the text
 * instead of words of bits. Both put misleading bytes after the text and stale bits in the output
 * words, so that reading past the end or leaving a needed word unwritten tends to show up as a
 * wrong position. The tables pin down edge cases around 64-byte blocks, while the long texts are
 * checked against plain byte-by-byte loops.
 */
#include "conversion/LineEnds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillmere::conversion {
namespace {

struct Marks {
    std::vector<std::size_t> lineFeeds;
    // The position of the first Ctrl-Z, or the full length when there is none; "a\nb\x1A\nc\r"
    // gives 3.
    std::size_t textSize;
    // Equals textSize when no CR is lone, so "abc" gives 3 here as well.
    std::size_t firstLoneCr;
    bool operator==(const Marks&) const = default;
};

// Stands in the namespace of Marks because the test library finds it by argument-dependent lookup
// when it prints a mismatch.
std::ostream& operator<<(std::ostream& out, const Marks& marks) {
    out << "LFs at";
    for (const std::size_t at : marks.lineFeeds)
        out << ' ' << at;
    return out << ", text size " << marks.textSize << ", first lone CR " << marks.firstLoneCr;
}

// The marks as positions. The bytes lie in a buffer padded as MarkLineEnds needs, the padding
// full of what it must not see.
Marks MarksOf(const std::string& text, VectorWidth width) {
    std::string padded = text + std::string(64, '\n');
    // The first padding byte stays an LF and the other 63 become CRs. A text ending in CR is thus
    // followed by an LF in memory, and the pass must still call that CR lone.
    std::replace(padded.begin() + static_cast<std::ptrdiff_t>(text.size()) + 1, padded.end(), '\n',
                 '\r');
    // Starts with a pattern of set and clear bits, since a zeroed buffer would hide a word that
    // the pass forgot to write.
    std::vector<std::uint64_t> words(LineEndWords(text.size()), 0xA5A5A5A5A5A5A5A5u);
    const LineEndMarks found = MarkLineEnds(padded.data(), text.size(), words.data(), width);
    Marks marks{{}, found.textSize, found.firstLoneCr};
    // Every bit up to the one at the end of the text: the LFs, then that one.
    for (std::size_t i = 0; i <= found.textSize; ++i)
        if ((words[i / 64] >> (i % 64)) & 1)
            marks.lineFeeds.push_back(i);
    // The bit at textSize is a sentinel that ends the last line even without an LF. It has to be
    // present, and it is removed so that lineFeeds holds real LFs alone.
    if (marks.lineFeeds.empty() || marks.lineFeeds.back() != found.textSize)
        ADD_FAILURE() << "no mark at the end of the text";
    else
        marks.lineFeeds.pop_back();
    return marks;
}

std::string Filler(std::size_t count) {
    return std::string(count, 'x');
}

struct Case {
    const char* what;
    std::string text;
    Marks expected;
};

TEST(LineEnds, EveryWidthMarksTheSameLineEnds) {
    // Positions count from 0, so Filler(63) puts the next byte last in the first block and
    // Filler(64) puts it first in the second. In the last row the CR LF takes 70 and 71, ten
    // fillers follow, the lone CR lands on 82, and the final LF on 145 gives a size of 146.
    const Case cases[] = {
        {"empty", "", {{}, 0, 0}},
        {"no line end", "abc", {{}, 3, 3}},
        {"LF and CR LF", "a\nb\r\nc", {{1, 4}, 6, 6}},
        {"a lone CR", "a\rb\n", {{3}, 4, 1}},
        {"CR CR LF: the first CR is lone", "a\r\r\n", {{3}, 4, 1}},
        {"a CR as the last byte has no LF after it", "a\n\r", {{1}, 3, 2}},
        {"LFs on both sides of a block boundary",
         Filler(63) + "\n\n" + Filler(10),
         {{63, 64}, 75, 75}},
        {"CR LF across a block boundary", Filler(63) + "\r\n" + Filler(70), {{64}, 135, 135}},
        {"a lone CR that ends a block", Filler(63) + "\rx", {{}, 65, 63}},
        {"a CR that ends a full block and the text", Filler(63) + "\r", {{}, 64, 63}},
        {"a lone CR that begins a block", Filler(64) + "\rx\n", {{66}, 67, 64}},
        {"Ctrl-Z first", "\x1A\n\r", {{}, 0, 0}},
        {"Ctrl-Z cuts the text: no LF after it", "a\nb\x1A\nc\r", {{1}, 3, 3}},
        {"a CR right before Ctrl-Z is lone", "a\r\x1A\n", {{}, 2, 1}},
        {"Ctrl-Z that begins a block after a CR", Filler(63) + "\r\x1A\n", {{}, 64, 63}},
        {"Ctrl-Z in a later block", Filler(130) + "\n\x1A" + Filler(5), {{130}, 131, 131}},
        {"only the first lone CR counts", "\r\n\rx\ry", {{1}, 6, 2}},
        {"Ctrl-Z in a later block, after the first lone CR",
         "a\rb" + Filler(130) + "\n\x1A" + Filler(70),
         {{133}, 134, 1}},
        {"a lone CR inside a block that more text follows",
         Filler(70) + "\r\n" + Filler(10) + "\rx" + Filler(60) + "\r\n",
         {{71, 145}, 146, 82}},
    };
    for (const VectorWidth width : AvailableVectorWidths())
        for (const auto& c : cases)
            EXPECT_EQ(MarksOf(c.text, width), c.expected)
                << c.what << " (width " << static_cast<int>(width) << ")";
}

TEST(LineEnds, EveryWidthAgreesOnLongMixedText) {
    std::string text;
    // The order of the tests matters: 35 divides by both 7 and 5 and gives CR LF. Neighbouring
    // pieces also combine: 44 gives a CR and 45 an LF, which together make a CR LF, and 132
    // followed by 133 makes CR CR LF.
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0 ? "\r\n" : i % 5 == 0 ? "\n" : i % 11 == 0 ? "\r" : "ab");
    const auto widths = AvailableVectorWidths();
    const Marks portable = MarksOf(text, VectorWidth::Portable);
    EXPECT_EQ(portable.textSize, text.size());
    std::size_t firstLoneCr = 0;
    // Finds the expected value without the code under test. Pieces 0 to 10 take 20 bytes, so the
    // CR of piece 11 at position 20, followed by "ab", stops the loop.
    while (text[firstLoneCr] != '\r' || text[firstLoneCr + 1] == '\n')
        ++firstLoneCr;
    EXPECT_EQ(portable.firstLoneCr, firstLoneCr);
    for (const VectorWidth width : widths)
        EXPECT_EQ(MarksOf(text, width), portable) << "width " << static_cast<int>(width);
}

// Where lines beginning with first begin, as positions, by the same pass; the line feeds and the
// text size must come out as without the starts.
std::vector<std::size_t> StartsOf(const std::string& text, char first, VectorWidth width) {
    // Padding made of the wanted byte would add false starts if the pass looked for lines beyond
    // the text.
    std::string padded = text + std::string(64, first);
    std::vector<std::uint64_t> words(LineEndWords(text.size()), 0xA5A5A5A5A5A5A5A5u);
    // A different pattern from the one in words, so stale contents of the two buffers cannot pass
    // for each other.
    std::vector<std::uint64_t> starts(LineEndWords(text.size()), 0x5A5A5A5A5A5A5A5Au);
    const LineEndMarks found =
        MarkLineEnds(padded.data(), text.size(), words.data(), {first, starts.data()}, width);
    std::vector<std::uint64_t> plainWords(LineEndWords(text.size()), 0);
    const LineEndMarks plain = MarkLineEnds(padded.data(), text.size(), plainWords.data(), width);
    EXPECT_EQ(found.textSize, plain.textSize);
    EXPECT_EQ(found.firstLoneCr, plain.firstLoneCr);
    // Compares bit by bit and stops at textSize; the bits above it in the last word are not part
    // of what is checked.
    for (std::size_t i = 0; i <= found.textSize; ++i)
        EXPECT_EQ((words[i / 64] >> (i % 64)) & 1, (plainWords[i / 64] >> (i % 64)) & 1) << i;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i <= found.textSize; ++i)
        if ((starts[i / 64] >> (i % 64)) & 1)
            positions.push_back(i);
    // The starts carry the same closing mark at textSize as the line feeds, and it is dropped here
    // in the same way.
    if (positions.empty() || positions.back() != found.textSize)
        ADD_FAILURE() << "no mark at the end of the text";
    else
        positions.pop_back();
    return positions;
}

struct StartsCase {
    const char* what;
    std::string text;
    std::vector<std::size_t> expected;
};

TEST(LineEnds, EveryWidthMarksWhereLinesBeginWithAByte) {
    // Bytes up to 32 before the first other byte of a line are passed over, CR included: in
    // "a\rF\n\rF" the F at 2 follows an a, while the F at 5 has just a CR before it. The run of
    // 130 blanks fills positions 2 to 131, so the line start must carry over a whole block without
    // any text.
    const StartsCase cases[] = {
        {"empty", "", {}},
        {"the first line", "Fa\nFb", {0, 3}},
        {"blanks and control bytes before a line", " \t\x01\r\nF\n \n\tF", {5, 10}},
        {"an F inside a line is none", "aF\nxF F\n", {}},
        {"a lone CR ends no line", "a\rF\n\rF", {5}},
        {"bytes above 127 are no blanks",
         "\xA0"
         "F\n\xFF\nF",
         {5}},
        {"blank lines between", "x\r\n\r\n\r\n  F\r\n", {9}},
        {"a run of blanks across blocks", "x\n" + std::string(130, ' ') + "F", {132}},
        {"an LF that ends a block", Filler(63) + "\nF", {64}},
        {"an LF at the end of a block, blanks after it",
         Filler(63) + "\n" + std::string(64, '\t') + "F",
         {128}},
        {"a line of 64 Fs", std::string(64, 'F') + "\nF", {0, 65}},
        {"nothing after a Ctrl-Z", "F\n\x1A\nF", {0}},
        {"Ctrl-Z in a later block", Filler(70) + "\nF\x1A\nF", {71}},
    };
    for (const VectorWidth width : AvailableVectorWidths())
        for (const auto& c : cases)
            EXPECT_EQ(StartsOf(c.text, 'F', width), c.expected)
                << c.what << " (width " << static_cast<int>(width) << ")";
}

TEST(LineEnds, EveryWidthAgreesOnWhereLinesBegin) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 0    ? "\r\n"
                : i % 5 == 0  ? "\n  "
                : i % 3 == 0  ? "Fx"
                : i % 11 == 0 ? "\r"
                              : "a";
    std::vector<std::size_t> expected;
    // The beginning of the text counts as a line beginning, as if an LF came before it.
    bool lineBoundary = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Must come before the flag is cleared below, or the F would end its own line beginning.
        // The first hit is at 10: the F at 4 follows two a's, but the one at 10 has just an LF and
        // two blanks before it.
        if (static_cast<unsigned char>(text[i]) > 32 && lineBoundary && text[i] == 'F')
            expected.push_back(i);
        if (static_cast<unsigned char>(text[i]) > 32)
            lineBoundary = false;
        if (text[i] == '\n')
            lineBoundary = true;
    }
    // Without any expected start, the comparisons below would prove nothing.
    ASSERT_FALSE(expected.empty());
    for (const VectorWidth width : AvailableVectorWidths())
        EXPECT_EQ(StartsOf(text, 'F', width), expected) << "width " << static_cast<int>(width);
}

} // namespace
} // namespace quillmere::conversion
