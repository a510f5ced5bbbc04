/*
 * Checks the conversion of a file name's bytes to UTF-16 text and back. A byte that is not part of
 * valid UTF-8 becomes the lone surrogate 0xDC00 plus its value, so E9 becomes DCE9, and the way
 * back must restore it.
 */
#include "ui/common/FileNameText.h"

#include <gtest/gtest.h>

namespace quillmere::ui::common {
namespace {

TEST(FileNameText, KeepsEveryByteOfAName) {
    const struct {
        std::string_view bytes;
        std::u16string_view text;
        const char* what;
    } cases[] = {
        {"", u"", "empty"},
        {"/games/UT2004/System", u"/games/UT2004/System", "ASCII as it is"},
        {"/\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B", u"/игры", "UTF-8 as its characters"},
        {"\xF0\x9F\x8E\xAE", u"\U0001F3AE", "a character beyond the BMP"},
        {"caf\xE9", u"caf\xDCE9", "a Latin-1 byte escaped"},
        {"\xC8\xE3\xF0\xFB", u"\xDCC8\xDCE3\xDCF0\xDCFB", "CP1251 bytes, each escaped"},
        {"\xD0", u"\xDCD0", "a truncated sequence"},
        {"\xC0\xAF", u"\xDCC0\xDCAF", "an overlong sequence"},
        {"\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9", "a surrogate's encoding is no character"},
        {"\xE9\xD0\xB8", u"\xDCE9и", "decoding goes on after an escaped byte"},
    };
    // ED B3 A9 would decode to DCE9, the very escape of the byte E9. Escaping its three bytes one
    // by one keeps the two names apart on the way back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileNameText(c.bytes), c.text);
        EXPECT_EQ(FileNameBytes(FileNameText(c.bytes)), c.bytes);
    }
}

TEST(FileNameText, TypedTextBecomesItsUtf8) {
    EXPECT_EQ(FileNameBytes(u"/home/игрок/.ut2004"),
              "/home/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA/.ut2004");
    // Surrogates no escape made (a broken text) become U+FFFD, never a stray byte.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC10, 0};
    // Escapes stand for bytes 80 to FF, so they span DC80 to DCFF; DC10 lies below that range and
    // cannot be one.
    EXPECT_EQ(FileNameBytes(lone), "a\xEF\xBF\xBD"
                                   "b\xEF\xBF\xBD");
}

} // namespace
} // namespace quillmere::ui::common
