/*
 * Pins the positions, clamping and letter folding that the byte-level text helpers must keep.
 * FirstPos gives one-based positions with 0 for "not found", and Slice takes a one-based start, so
 * a position can be passed on as a start. Most checks are table rows whose first field is printed
 * when the row fails. The expectations treat text as plain bytes, and values above 127 match only
 * themselves.
 */
#include "conversion/TextScanning.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace quillmere::conversion {
namespace {

struct FirstPosCase {
    const char* what;
    std::string_view needle, text;
    std::int64_t expected;
};

// An empty needle gives 0 here, whereas std::string_view::find reports it at offset 0. A FirstPos
// written as find plus one would return 1 for that row.
TEST(FirstPos, GivesTheOneBasedPositionOfTheFirstOccurrence) {
    const FirstPosCase cases[] = {
        {"at the start", "ab", "abc", 1},
        {"first of two", "b", "abcb", 2},
        {"at the very end", "c", "abc", 3},
        {"absent", "x", "abc", 0},
        {"needle longer than text", "abcd", "abc", 0},
        {"empty needle", "", "abc", 0},
        {"empty text", "a", "", 0},
        {"bytes above 127 compared as bytes", "\xA0", "a\xA0", 2},
        {"case matters", "A", "abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstPos(c.needle, c.text), c.expected) << c.what;
}

struct SliceCase {
    const char* what;
    std::string_view text;
    std::int64_t start, count;
    std::string_view expected;
};

// A start below 1 is raised to 1 without shortening the count, so start -7 with count 2 still
// gives "ab". The INT64_MAX row rules out adding start and count first, since 1 + INT64_MAX
// overflows a signed 64-bit integer.
TEST(Slice, ClampsStartAndCountToTheText) {
    const SliceCase cases[] = {
        {"plain", "abcdef", 2, 3, "bcd"},
        {"start 0 counts as 1", "abcdef", 0, 3, "abc"},
        {"negative start counts as 1", "abcdef", -7, 2, "ab"},
        {"negative count", "abcdef", 5, -4, ""},
        {"zero count", "abcdef", 2, 0, ""},
        {"count past the end is cut", "abc", 2, 10, "bc"},
        {"start just past the end", "abc", 4, 1, ""},
        {"start far past the end", "abc", 1000, 1, ""},
        {"empty text", "", 1, 5, ""},
        {"huge count", "abc", 1, INT64_MAX, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slice(c.text, c.start, c.count), c.expected) << c.what;
}

TEST(BeginsWith, ComparesThePrefixByteForByte) {
    EXPECT_TRUE(BeginsWith("Favorites=(", "Favorites"));
    EXPECT_TRUE(BeginsWith("Favorites", "Favorites"));
    EXPECT_FALSE(BeginsWith("favorites=(", "Favorites"));
    EXPECT_FALSE(BeginsWith("Favorite", "Favorites")) << "a shorter line never begins with it";
    EXPECT_FALSE(BeginsWith(" Favorites", "Favorites"));
}

// The two cases of an ASCII letter differ by 0x20, but so do '@' (0x40) and '`' (0x60), or 0xC4
// and 0xE4. Ignoring that bit without first checking for a letter would make those rows equal.
TEST(EqualsIgnoringAsciiCase, FoldsOnlyTheAsciiLetters) {
    const std::tuple<const char*, std::string_view, std::string_view, bool> cases[] = {
        {"letters in any case", "FavoriteCount", "favoritecount", true},
        {"both empty", "", "", true},
        {"a prefix is not equal", "Favorites", "Favorites[0]", false},
        {"'@' is not '`' (one bit apart, like a letter's case)", "@", "`", false},
        {"'[' is not '{'", "[", "{", false},
        {"UTF-8 letters keep their case", "\xC3\x84", "\xC3\xA4", false},
        {"bytes above 127 equal only themselves", "\xC4", "\xE4", false},
    };
    for (const auto& [what, a, b, expected] : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(a, b), expected) << what;
        // The comparison must be symmetric, so folding only one of the two arguments fails here.
        EXPECT_EQ(EqualsIgnoringAsciiCase(b, a), expected) << what << ", swapped";
    }
    EXPECT_EQ(LoweredAscii("UT2004.INI \xC3\x84 @[`{"), "ut2004.ini \xC3\x84 @[`{");
}

} // namespace
} // namespace quillmere::conversion
