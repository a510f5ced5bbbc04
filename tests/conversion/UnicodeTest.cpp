/*
 * Checks UTF-8 decoding and encoding to UTF-8 and UTF-16 at the edges where the encoded length
 * changes. DecodeUtf8Sequence returns the number of bytes used by the first code point, or 0 if
 * they are not well formed. The second test sends each code point through the encoders and back,
 * so the two directions are held to each other as well as to fixed lengths.
 */
#include "conversion/Unicode.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

TEST(Unicode, DecodesOnlyWellFormedUtf8Sequences) {
    const struct {
        const char* what;
        std::string_view bytes;
        std::size_t length;
        char32_t codePoint; // when length is not 0
    } cases[] = {
        {"ASCII", "A\xC3\xA9", 1, U'A'},
        {"NUL", std::string_view("\0x", 2), 1, 0},
        {"two bytes", "\xC3\xA9z", 2, 0xE9},
        {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"a stray continuation byte", "\x80", 0, 0},
        {"an overlong two-byte form", "\xC0\x80", 0, 0},
        {"an overlong three-byte form", "\xE0\x80\x80", 0, 0},
        {"a surrogate", "\xED\xA0\x80", 0, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"a lead byte that never leads", "\xF5\x80\x80\x80", 0, 0},
        {"cut short", "\xE2\x82", 0, 0},
        {"a continuation that is not one", "\xE2\x82z", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char32_t codePoint = 0;
        EXPECT_EQ(DecodeUtf8Sequence(c.bytes, codePoint), c.length);
        // After a length of 0 the code point is not checked, so callers must test the length
        // before using it.
        if (c.length != 0) {
            EXPECT_EQ(codePoint, c.codePoint);
        }
    }
}

TEST(Unicode, EncodesEveryCodePointBackAndForth) {
    const struct {
        char32_t code;
        std::size_t utf8Length;
        std::size_t utf16Length;
    } cases[] = {{0, 1, 1},       {0x7F, 1, 1},    {0x80, 2, 1},   {0x7FF, 2, 1},
                 {0x800, 3, 1},   {0xFFFD, 3, 1},  {0xFFFF, 3, 1}, {0x10000, 4, 2},
                 {0x1F600, 4, 2}, {0x10FFFF, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.code));
        std::string utf8 = "x";
        AppendUtf8(utf8, c.code);
        ASSERT_EQ(utf8.size(), 1 + c.utf8Length) << "appended after what is there";
        char32_t decoded = 0;
        EXPECT_EQ(DecodeUtf8Sequence(std::string_view(utf8).substr(1), decoded), c.utf8Length);
        EXPECT_EQ(decoded, c.code);

        std::u16string utf16 = u"x";
        AppendUtf16(utf16, c.code);
        // An assertion and not an expectation, since the lines below index the units and would
        // read past a string that is too short.
        ASSERT_EQ(utf16.size(), 1 + c.utf16Length);
        if (c.utf16Length == 1) {
            EXPECT_EQ(utf16[1], c.code);
        } else {
            EXPECT_TRUE(IsHighSurrogate(utf16[1]));
            EXPECT_TRUE(IsLowSurrogate(utf16[2]));
            // For 0x1F600 the pair is 0xD83D and 0xDE00: subtracting 0x10000 leaves 0xF600, whose
            // upper ten bits are 0x3D and lower ten 0x200.
            EXPECT_EQ(CombineSurrogates(utf16[1], utf16[2]), c.code);
        }
    }
}

} // namespace
} // namespace quillmere::conversion
