/*
 * Checks the search that finds the four markers of a favourite line in one call, at each vector
 * width AvailableVectorWidths gives. Results are one-based positions with 0 for a marker that is
 * absent, the same convention as FirstPos. A fixed table places markers at chosen offsets, and a
 * pseudo-random test then compares the search with four separate FirstPos calls. Both tests keep
 * LineScanner::kReadableAfterLine bytes after the line, because the search is given lines that
 * have readable bytes behind them.
 */
#include "conversion/UT2004Markers.h"

#include "conversion/LineScanner.h"
#include "conversion/TextScanning.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::conversion {
namespace {

struct Case {
    const char* what;
    std::string line;
    std::string after; // the bytes that follow the line in the scanner's buffer
    // One-based positions of IP=", ",Port, QueryPort= and ,ServerName in that order. In the first
    // row IP=" starts after 22 bytes, hence 23, and its 4 bytes plus the 8 of the address put
    // ",Port at 35.
    UT2004Markers expected;
};

// Dots occur in none of the markers, so filler can neither complete one nor make a near miss. It
// only moves the next marker to the wanted offset.
std::string Filler(std::size_t count) {
    return std::string(count, '.');
}

TEST(UT2004Markers, EveryWidthFindsTheFirstOfEachMarker) {
    // Offsets in the row names count from 0, while the expected values count from 1. In the byte
    // 63 row, 49 + 4 + 10 bytes come before ",Port, so it is expected at 64 and its six bytes
    // straddle offset 64. The last row makes markers straddle offsets 16, 32, 64 and 96 in turn.
    const Case cases[] = {
        {"a favourite line",
         R"(Favorites=(ServerID=0,IP="10.0.0.5",Port=777,QueryPort=778,ServerName="A"))",
         "",
         {23, 35, 46, 59}},
        {"no markers", "Favorites=()", "", {0, 0, 0, 0}},
        {"the first of two, and near misses before it",
         R"(Favorites IQ=" IP=x IP=" ",Por ",Port Q12345678= QueryPort QueryPort= ,Server ,ServerName)",
         "",
         {21, 32, 60, 79}},
        {"out of order", R"(Favorites,ServerName QueryPort= ",Port IP=")", "", {40, 33, 22, 10}},
        {"markers that end the line", R"(Favorites ,ServerName)", "", {0, 0, 0, 11}},
        {"a marker cut by the line end is not found, whatever follows",
         "Favorites QueryPort",
         "=\",Port ,ServerName IP=\"",
         {0, 0, 0, 0}},
        {"markers beyond the first vectors",
         "Favorites" + Filler(100) + "IP=\"" + Filler(40) + "\",Port" + Filler(33) +
             "QueryPort=" + Filler(17) + ",ServerName",
         "",
         {110, 154, 193, 220}},
        {"a marker that begins at byte 63 and ends after byte 64",
         Filler(49) + "IP=\"" + "QueryPort=" + "\",Port" + ",ServerName",
         "",
         {50, 64, 54, 70}},
        {"a marker that begins at byte 64",
         Filler(50) + "IP=\"" + "QueryPort=" + ",ServerName" + "\",Port",
         "",
         {51, 76, 55, 65}},
        {"markers across the vector boundaries",
         Filler(14) + "IP=\"" + Filler(11) + "\",Port" + Filler(27) + "QueryPort=" + Filler(20) +
             ",ServerName",
         "",
         {15, 30, 63, 93}},
    };
    for (const VectorWidth width : AvailableVectorWidths()) {
        for (const auto& c : cases) {
            // The line as a scanner gives it: readable bytes after it, which are not the line's.
            std::string bytes = c.line + c.after;
            // Padding with '=' is deliberately unhelpful: it would complete a QueryPort at the end
            // of the line for a search that reads past the end without discarding such a match.
            bytes.resize(c.line.size() + LineScanner::kReadableAfterLine, '=');
            const UT2004Markers found =
                FindUT2004Markers(std::string_view(bytes).substr(0, c.line.size()), width);
            // Runs only when an expectation fails, since GoogleTest evaluates the streamed message
            // only then.
            const auto where = [&] {
                return std::string(c.what) + " (width " + std::to_string(static_cast<int>(width)) +
                       ")";
            };
            EXPECT_EQ(found.hostStart, c.expected.hostStart) << where();
            EXPECT_EQ(found.hostEnd, c.expected.hostEnd) << where();
            EXPECT_EQ(found.portStart, c.expected.portStart) << where();
            EXPECT_EQ(found.portEnd, c.expected.portEnd) << where();
        }
    }
}

TEST(UT2004Markers, EveryWidthFindsWhatFirstPosFinds) {
    // Lines shorter and longer than a vector, markers at every offset, near misses, and markers
    // that run on past the end of the line into the bytes after it.
    const std::string_view pieces[] = {"IP=\"", "\",Port", "QueryPort=", ",ServerName",
                                       "IP=",   ",P",      "QueryPort",  "Query  Port=7778,S"};
    const std::string alphabet = "IP=\",PortQueryServerNamex7";
    // A fixed seed makes each run test the same 5000 lines, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of a generator that works modulo 2^32 repeat after short periods, and the
        // remainders taken below would show it. The lowest 8 bits are therefore dropped.
        return seed >> 8;
    };
    for (int t = 0; t < 5000; ++t) {
        std::string bytes;
        const std::size_t size = next() % 120;
        // The text is built past the line's end without regard to where that end falls, so a piece
        // may be cut by it. Its tail then lies in the bytes after the line, and the marker must
        // not be found.
        while (bytes.size() < size + LineScanner::kReadableAfterLine) {
            if (next() % 7 == 0)
                bytes += pieces[next() % std::size(pieces)];
            else
                bytes += alphabet[next() % alphabet.size()];
        }
        const std::string_view line = std::string_view(bytes).substr(0, size);
        const UT2004Markers expected{FirstPos("IP=\"", line), FirstPos("\",Port", line),
                                     FirstPos("QueryPort=", line), FirstPos(",ServerName", line)};
        for (const VectorWidth width : AvailableVectorWidths()) {
            const UT2004Markers found = FindUT2004Markers(line, width);
            // The four comparisons form one assertion, so a mismatch stops the test at once and
            // prints the width with the whole line.
            ASSERT_TRUE(found.hostStart == expected.hostStart &&
                        found.hostEnd == expected.hostEnd &&
                        found.portStart == expected.portStart && found.portEnd == expected.portEnd)
                << "width " << static_cast<int>(width) << " in '" << line << "'";
        }
    }
}

} // namespace
} // namespace quillmere::conversion
