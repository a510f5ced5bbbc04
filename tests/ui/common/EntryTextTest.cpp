#include "ui/common/EntryText.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

using quillmere::ui::common::AppendEntryText;
using quillmere::ui::common::EntryText;

namespace {

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    std::u16string_view text;
};

// Bytes that decode the same whatever the legacy code page: valid UTF-8, and lone bytes whose
// character Latin-1 and the Western Windows code page (1252) agree on.
const DecodeCase kEveryPlatform[] = {
    {"empty", "", u""},
    {"ASCII entry as it is", "10.0.0.5:778,u4=1,,,,", u"10.0.0.5:778,u4=1,,,,"},
    {"control bytes kept", {"a\tb\x01", 4}, u"a\tb\x01"},
    {"two-byte UTF-8", "caf\xC3\xA9", u"café"},
    {"three-byte UTF-8 (Cyrillic)", "\xD1\x81\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB5\xD1\x80", u"сервер"},
    {"four-byte UTF-8 becomes a surrogate pair", "\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
    {"lone legacy byte", "caf\xE9", u"café"},
    {"legacy byte before ASCII", "\xE9t\xE9", u"été"},
    {"sequence cut short by the end", "a\xD0", u"aÐ"},
    {"overlong slash is two legacy bytes", "\xC0\xAF", u"À¯"},
    {"bytes F5 to FF are legacy", "\xF5\xFF", u"õÿ"},
    {"valid sequence after a bad byte", "\xFF\xC3\xA9", u"ÿé"},
    {"embedded NUL kept", {"a\0b", 3}, {u"a\0b", 3}},
};

// Bytes 0x80..0x9F, where the two code pages part: C1 controls in Latin-1, punctuation and
// letters in 1252.
struct LegacyCase {
    const char* name;
    std::string_view bytes;
    std::u16string_view latin1;
    std::u16string_view windows1252;
};

const LegacyCase kCodePageDependent[] = {
    {"stray continuation byte", "\x80x", u"\u0080x", u"€x"},
    {"sequence cut short by ASCII", "\xE2\x82z", u"â\u0082z", u"â‚z"},
    {"UTF-8 surrogate is three legacy bytes", "\xED\xA0\x80", u"í\u00A0\u0080", u"í\u00A0€"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090\u0080\u0080", u"ô\u0090€€"},
    {"quotes of a Western system",
     "\x93"
     "Q3\x94",
     u"\u0093Q3\u0094", u"“Q3”"},
};

} // namespace

TEST(EntryTextTest, ShowsEveryByteOnEveryPlatform) {
    for (const DecodeCase& c : kEveryPlatform) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EntryText(c.bytes), c.text);
        std::u16string list = u"before\n";
        AppendEntryText(c.bytes, list);
        EXPECT_EQ(list, u"before\n" + std::u16string(c.text));
    }
}

TEST(EntryTextTest, ShowsOtherBytesInTheLegacyCodePage) {
#ifdef _WIN32
    // The ANSI code page decides; the table knows the Western one, which Wine and most Western
    // systems use.
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    const bool windows1252 = true;
#else
    const bool windows1252 = false;
#endif
    for (const LegacyCase& c : kCodePageDependent) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EntryText(c.bytes), windows1252 ? c.windows1252 : c.latin1);
    }
}
