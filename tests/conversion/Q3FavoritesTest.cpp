/*
 * Checks which entries AddQ3FavoritesFrom makes from the lines of a settings text. A single table
 * of texts and expected entries goes through the reader harness twice: first with the ordinary
 * reader, then with AddQ3FavoritesAtWidth at each available vector width. The harness also repeats
 * each row with the text cut into small pieces.
 */
#include "conversion/Q3Favorites.h"

#include "tests/conversion/ReaderHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::conversion {
namespace {

TEST(Q3Favorites, TakesTheQuotedValueOfEachServerSetting) {
    // A value runs from the first double quote of the line to the next one, so
    // "abcdefghijklmnopq"x" gives 17 characters and ignores the third quote. Values of 2, 8, 16,
    // 17 and 40 characters put the closing quote at different distances from the opening one. The
    // rows with quotes on following lines matter because a search may read memory beyond its line:
    // a quote found there must not close the value.
    const testing::ReaderCase cases[] = {
        {"a favourite", "seta server1 \"10.0.0.5:777\"", {"10.0.0.5:777,q3=1,,,,"}},
        {"file order, whatever the numbering",
         "seta server16 \"b:2\"\nseta server1 \"a:1\"\nseta server10 \"c:3\"\n",
         {"b:2,q3=1,,,,", "a:1,q3=1,,,,", "c:3,q3=1,,,,"}},
        {"empty slots are skipped", "seta server1 \"\"\nseta server2 \"\"", {}},
        {"a one-character value is skipped", "seta server1 \"x\"", {}},
        {"two characters are kept", "seta server1 \"xy\"", {"xy,q3=1,,,,"}},
        {"seta server_ settings are not favourites",
         "seta server_motd1 \"a\\\\b:1\"\nseta server_gameplay \"CPM\"",
         {}},
        {"anything else after seta server counts", "seta serverX \"h:1\"", {"h:1,q3=1,,,,"}},
        {"other letter case is ignored", "Seta server1 \"h:1\"\nset server1 \"h:1\"", {}},
        {"indented lines count, CR LF too", "   seta server1 \"h:1\"\r\n", {"h:1,q3=1,,,,"}},
        {"blanks after the closing quote are not part of the value",
         "seta server1 \"h:1\"  \t",
         {"h:1,q3=1,,,,"}},
        {"a comment after the closing quote is not either",
         "seta server1 \"h:1\" // home",
         {"h:1,q3=1,,,,"}},
        {"no double quote: nothing", "seta server1 h:1", {}},
        {"no closing quote: nothing", "seta server1 \"h:1", {}},
        {"quotes on the next lines close no value",
         "// the first line\nseta server1 \"a\n\"\"\nseta server2 \"ab\n\"\nseta server3 "
         "\"h:1\n\"x\"\n"
         "seta server4 \"h:22\n\"\"\nseta server5 \"\n\"h:4\"",
         {}},
        {"quotes anywhere in the line, the value as long as it is",
         "seta server1 \"ab\"\nseta server2    \"abcdefgh\"\nseta server3 \"abcdefghijklmnop\"\n"
         "seta server4\"abcdefghijklmnopq\"x\"\nseta server5 x\"" +
             std::string(40, 'v') + "\"y\"\n",
         {"ab,q3=1,,,,", "abcdefgh,q3=1,,,,", "abcdefghijklmnop,q3=1,,,,",
          "abcdefghijklmnopq,q3=1,,,,", std::string(40, 'v') + ",q3=1,,,,"}},
        {"the value is taken as stored",
         "seta server1 \"connect q3.example:27977\"",
         {"connect q3.example:27977,q3=1,,,,"}},
        {"other settings are ignored", "bind x \"connect a:1\"\nseta name \"x\"", {}},
    };
    // Run apart from the widths below, since this is the entry point that takes no width and has
    // to give the same entries.
    testing::ExpectEntries(AddQ3FavoritesFrom, cases);
    // The quotes are searched for at every width the processor runs, the portable one too.
    testing::ExpectEntriesAtEveryWidth(AddQ3FavoritesAtWidth, cases);
}

} // namespace
} // namespace quillmere::conversion
