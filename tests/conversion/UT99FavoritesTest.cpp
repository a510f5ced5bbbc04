/*
 * Checks how the keys of one INI section become entries of the form host:port,ut=1,,,, in order of
 * their number. A value reads description, host, port and flag, separated by backslashes, and
 * FavoriteCount limits which numbers are used. The tables run through the plain reader, through
 * the variant that takes a vector width, or through both, with kSection supplied as the section
 * header. Later tests cover a missing section, a source that fails at various points and a file
 * that cannot be read. A failure part-way leaves no entries at all, so a reader must not publish
 * favourites before the section has been read to its end.
 */
#include "conversion/UT99Favorites.h"

#include "conversion/EInOutError.h"
#include "tests/conversion/FailingSource.h"
#include "tests/conversion/ReaderHarness.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quillmere::conversion {
namespace {

using testing::Entries;

// The section the rows of the tables below are keys of.
constexpr std::string_view kSection = "[UBrowser.UBrowserFavoritesFact]\n";

// Both the count and the favourites may stand anywhere in the section, so neither the set of
// entries nor their order is settled until its end. A count that is missing or not a number acts
// as 1 and leaves favourite 0, while 0 and negative counts leave none. Where a key occurs twice
// the first one holds, even if its value is empty.
TEST(UT99Favorites, TurnsEachFavoriteBelowTheCountIntoAnEntry) {
    // The first backslash ends the description, the second ends the host, and the first \True or
    // \False ends the port. That is why the row with an address in the name field gives host c.
    // The count $100000002 would become 2 if cut to 32 bits, but it is expected to count as not a
    // number, so only favourite 0 remains. The count 2147483647 with a single key must not lead to
    // a loop over the numbers up to the count.
    const testing::ReaderCase cases[] = {
        {"one favourite",
         "FavoriteCount=1\nFavorites[0]=Alpha\\10.0.0.5\\778\\False\n",
         {"10.0.0.5:778,ut=1,,,,"}},
        {"number order, not file order",
         "FavoriteCount=3\nFavorites[2]=C\\3.3.3.3\\3\\False\nFavorites[0]=A\\1.1.1.1\\1\\False\n"
         "Favorites[1]=B\\2.2.2.2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,", "3.3.3.3:3,ut=1,,,,"}},
        {"keys at or above the count are not read",
         "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2.2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"a favourite marked True counts too",
         "FavoriteCount=2\nFavorites[0]=A\\1.1.1.1\\1\\True\nFavorites[1]=B\\2.2.2.2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,"}},
        {"the flag that comes first ends the port",
         "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1\\7\\True\\False\n",
         {"1.1.1.1:7,ut=1,,,,"}},
        {"missing and empty keys give nothing, even with a larger count",
         "FavoriteCount=5\nFavorites[1]=\nFavorites[3]=B\\2.2.2.2\\2\\False\n",
         {"2.2.2.2:2,ut=1,,,,"}},
        {"no count: only favourite 0",
         "Favorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2.2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"count not a number: only favourite 0",
         "FavoriteCount=two\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2."
         "2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"count 0", "FavoriteCount=0\nFavorites[0]=A\\1.1.1.1\\1\\False\n", {}},
        {"negative count", "FavoriteCount=-4\nFavorites[0]=A\\1.1.1.1\\1\\False\n", {}},
        {"a damaged huge count visits only the keys there are",
         "FavoriteCount=2147483647\nFavorites[7]=A\\1.1.1.1\\1\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"hexadecimal count",
         "FavoriteCount=$2\nFavorites[1]=A\\1.1.1.1\\1\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"a sign before a hexadecimal count: not a number, so only favourite 0",
         "FavoriteCount=-$2\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2."
         "2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"the same with a plus and 0x",
         "FavoriteCount=+0x2\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2."
         "2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"a hexadecimal count wider than 32 bits: only favourite 0",
         "FavoriteCount=$100000002\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2."
         "2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"key names in any letter case, no leading zeros",
         "favoritecount=3\nFAVORITES[0]=A\\1.1.1.1\\1\\False\nFavorites[01]=B\\2.2.2.2\\2\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"the first key of a number wins, also for the count",
         "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1\\1\\False\nFAVORITES[0]=B\\2.2.2.2\\2\\False\n"
         "FavoriteCount=2\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"an empty first key hides a later one of the same number",
         "FavoriteCount=1\nFavorites[0]=\nFavorites[0]=A\\1.1.1.1\\1\\False\n",
         {}},
        {"in order, then a gap filled later, with a late duplicate",
         "FavoriteCount=5\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2.2\\2\\False\n"
         "Favorites[3]=D\\4.4.4.4\\4\\False\nFavorites[2]=C\\3.3.3.3\\3\\False\n"
         "Favorites[1]=X\\9.9.9.9\\9\\False\nFavorites[3]=Y\\9.9.9.9\\9\\False\n"
         "Favorites[5]=E\\5.5.5.5\\5\\False\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,", "3.3.3.3:3,ut=1,,,,", "4.4.4.4:4,ut=1,,,,"}},
        {"the count may come after the favourites",
         "Favorites[1]=B\\2.2.2.2\\2\\False\nFavorites[0]=A\\1.1.1.1\\1\\False\nFavoriteCount=2\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,"}},
        {"the port is cut to 10 characters",
         "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1\\123456789012345\\False\n",
         {"1.1.1.1:1234567890,ut=1,,,,"}},
        {"no backslash between host and port: no host, no entry",
         "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1:7778\\False\n",
         {}},
        {"no flag at all: no entry", "FavoriteCount=1\nFavorites[0]=A\\1.1.1.1\\7778\n", {}},
        {"names with spaces, slashes and quotes; blanks around the value go",
         "FavoriteCount=1\nFavorites[0]=   >>> UT /// 'x' <<< \\66.85.80.155\\7798\\False  \n",
         {"66.85.80.155:7798,ut=1,,,,"}},
        {"an address typed into the name field is taken as the game stored it",
         "FavoriteCount=1\nFavorites[0]=192.223.24.36\\c\\7778\\True\n",
         {"c:7778,ut=1,,,,"}},
    };
    // The same rows go through the ordinary reader and then through each vector width, so no width
    // may differ from the rules written in the table. A new row here is tested on both paths.
    testing::ExpectEntries(AddUT99FavoritesFrom, cases, kSection);
    testing::ExpectEntriesAtEveryWidth(AddUT99FavoritesAtWidth, cases, kSection);
}

// Lines that differ from "Favorites[N]=value" as the game writes it by one byte or so: each is
// read by the INI rules as any other line is.
TEST(UT99Favorites, KeysCloseToTheUsualShapeFollowTheIniRules) {
    // Key numbers are compared as numbers: 7654321 comes before 87654321, although it stands later
    // in the file, and 2147483646 is still below the count $7FFFFFFF. In the first long value,
    // 2035 + 1 + 7 + 1 + 1 = 2045 characters come before the flag, so a cut at 2047 leaves only \F
    // and the line gives nothing. With a description of 2020 characters the whole value is 2036
    // long and survives. \Truth is no flag, so that port runs on to \False and is then cut to 10
    // characters, 65535\Trut.
    const testing::ReaderCase cases[] = {
        {"blanks around the key and the value",
         "FavoriteCount=3\nFavorites[0] =A\\1.1.1.1\\1\\False\nFavorites[1]\t= "
         "B\\2.2.2.2\\2\\False\t\n"
         "Favorites[2]=\tC\\3.3.3.3\\3\\False \r\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,", "3.3.3.3:3,ut=1,,,,"}},
        {"quoted values, in both kinds of quotes",
         "FavoriteCount=2\nFavorites[0]=\"A\\1.1.1.1\\1\\False\"\nFavorites[1]='B\\2.2.2."
         "2\\2\\True'\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,"}},
        {"a lone quote stays",
         "FavoriteCount=1\nFavorites[0]=\"A\\1.1.1.1\\1\\False\n",
         {"1.1.1.1:1,ut=1,,,,"}},
        {"letter case of every letter of the key",
         "FavoriteCount=3\nfAvOrItEs[0]=A\\1.1.1.1\\1\\False\nfavoriteS[1]=B\\2.2.2.2\\2\\False\n"
         "FAVORITES[2]=C\\3.3.3.3\\3\\False\n",
         {"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,", "3.3.3.3:3,ut=1,,,,"}},
        {"bytes one away from the key's letters and brackets are other keys",
         "FavoriteCount=2\nFavorites{0]=X\\9.9.9.9\\9\\False\nFavorites[0}=X\\9.9.9.9\\9\\False\n"
         "Favoritez[0]=X\\9.9.9.9\\9\\False\nFavorite[0]=X\\9.9.9.9\\9\\False\n"
         "Fav\xEFrites[0]=X\\9.9.9.9\\9\\False\nFavorites[0]]=X\\9.9.9.9\\9\\False\n"
         "Favorites[]=X\\9.9.9.9\\9\\False\nFavorites[-0]=X\\9.9.9.9\\9\\False\n"
         "Favorites[1]=B\\2.2.2.2\\2\\False\n",
         {"2.2.2.2:2,ut=1,,,,"}},
        {"ten digits are a number, eleven are not",
         "FavoriteCount=$7FFFFFFF\nFavorites[0]=A\\1.1.1.1\\1\\False\n"
         "Favorites[00000000001]=X\\9.9.9.9\\9\\False\nFavorites[12345678901]=X\\9.9.9."
         "9\\9\\False\n"
         "Favorites[2147483646]=B\\2.2.2.2\\2\\False\nFavorites[9999999999]=X\\9.9.9.9\\9\\False\n"
         "Favorites[87654321]=C\\3.3.3.3\\3\\False\nFavorites[987654321]=D\\4.4.4.4\\4\\False\n"
         "Favorites[7654321]=E\\5.5.5.5\\5\\False\nFavorites[12345678\nFavorites[1234",
         {"1.1.1.1:1,ut=1,,,,", "5.5.5.5:5,ut=1,,,,", "3.3.3.3:3,ut=1,,,,", "4.4.4.4:4,ut=1,,,,",
          "2.2.2.2:2,ut=1,,,,"}},
        {"an equals sign in the value, and an empty value",
         "FavoriteCount=3\nFavorites[0]=A=B\\1.1.1.1\\1\\False\nFavorites[1]=\nFavorites[2]=C\\3.3."
         "3.3\\3=\\False\n",
         {"1.1.1.1:1,ut=1,,,,", "3.3.3.3:3=,ut=1,,,,"}},
        {"a value cut to 2047 characters loses its flag",
         "FavoriteCount=2\nFavorites[0]=" + std::string(2035, 'd') +
             "\\1.1.1.1\\1\\False\nFavorites[1]=" + std::string(2020, 'd') +
             "\\2.2.2.2\\2\\False\n",
         {"2.2.2.2:2,ut=1,,,,"}},
        {"a value cut to 2047 characters inside its port has no flag either",
         "FavoriteCount=1\nFavorites[0]=" + std::string(2037, 'd') + "\\1.1.1.1\\1234\\False\n",
         {}},
        {"a flag where the host or the port begins; \\Falsely begins with one",
         "FavoriteCount=5\nFavorites[0]=A\\False\\1.1.1.1\\1\\False\nFavorites[1]=B\\2.2.2."
         "2\\True\\2\\False\n"
         "Favorites[2]=C\\3.3.3.3\\Falsely\\False\nFavorites[3]=D\\\\4\\False\n"
         "Favorites[4]=E\\5.5.5.5\\Fals\\False\n",
         {"5.5.5.5:Fals,ut=1,,,,"}},
        {"hosts and ports that are not the numbers written plainly stay as they were written",
         "FavoriteCount=15\nFavorites[0]=A\\01.2.3.4\\7\\False\nFavorites[1]=B\\1.2.3."
         "00\\7\\False\n"
         "Favorites[2]=C\\1.2.3.256\\7\\False\nFavorites[3]=D\\1.2.1000.4\\7\\False\n"
         "Favorites[4]=E\\1.2.3.4\\07\\False\nFavorites[5]=F\\1.2.3.4\\65536\\False\n"
         "Favorites[6]=G\\1.2.3.4\\123456\\True\nFavorites[7]=H\\1.2.3\\7\\False\n"
         "Favorites[8]=I\\1.2.3.4.5\\7\\False\nFavorites[9]=J\\1.2.3.4\\7x\\False\n"
         "Favorites[10]=K\\1.2.3.4\\7\\Fals\nFavorites[11]=\"L\\1.2.3.4\\7\\Fa\"lse\n"
         "Favorites[12]=M\\255.0.99.100\\65535\\Truth\\False\n"
         "Favorites[13]=N\\255.0.99.100\\65535\\False\nFavorites[14]=O\\0.0.0.0\\0\\True\n",
         {"01.2.3.4:7,ut=1,,,,", "1.2.3.00:7,ut=1,,,,", "1.2.3.256:7,ut=1,,,,",
          "1.2.1000.4:7,ut=1,,,,", "1.2.3.4:07,ut=1,,,,", "1.2.3.4:65536,ut=1,,,,",
          "1.2.3.4:123456,ut=1,,,,", "1.2.3:7,ut=1,,,,", "1.2.3.4.5:7,ut=1,,,,",
          "1.2.3.4:7x,ut=1,,,,", "255.0.99.100:65535\\Trut,ut=1,,,,", "255.0.99.100:65535,ut=1,,,,",
          "0.0.0.0:0,ut=1,,,,"}},
        {"backslashes in the port, and a flag without its last letter",
         "FavoriteCount=2\nFavorites[0]=A\\1.1.1.1\\1\\2\\Fals\\True\nFavorites[1]=B\\2.2.2."
         "2\\2\\Fals\n",
         {"1.1.1.1:1\\2\\Fals,ut=1,,,,"}},
    };
    testing::ExpectEntries(AddUT99FavoritesFrom, cases, kSection);
    testing::ExpectEntriesAtEveryWidth(AddUT99FavoritesAtWidth, cases, kSection);
}

// Values of nearly the shape the game writes, at the places where a reader that takes the host's
// numbers and the port apart in one pass could slip: the backslash after the description at each
// side of 32 bytes, the longest host and port, bytes with the high bit set next to digits, and a
// flag outside the value.
TEST(UT99Favorites, ValuesNearlyOfTheUsualShapeKeepTheirHostAndPort) {
    // With descriptions of 31, 32 and 33 bytes, the backslash stands at offsets 31, 32 and 33
    // counted from 0, the last byte of a 32-byte block and the first two after it. The bytes 0xB9
    // and 0xB0 are '9' and '0' with the high bit set, so code that masks that bit off would read
    // digits where the entry must keep the raw byte. In the last row the quote after the closing
    // flag is ignored, while the one before \False belongs to the port, because a value is
    // unquoted only when quotes stand at both of its ends.
    const testing::ReaderCase cases[] = {
        {"no description",
         "FavoriteCount=1\nFavorites[0]=\\1.2.3.4\\7\\False\n",
         {"1.2.3.4:7,ut=1,,,,"}},
        {"descriptions of 31, 32 and 33 bytes",
         "FavoriteCount=3\nFavorites[0]=" + std::string(31, 'x') + "\\9.8.7.6\\5\\False\n" +
             "Favorites[1]=" + std::string(32, 'y') + "\\9.8.7.6\\6\\True\n" +
             "Favorites[2]=" + std::string(33, 'z') + "\\9.8.7.6\\7\\False\n",
         {"9.8.7.6:5,ut=1,,,,", "9.8.7.6:6,ut=1,,,,", "9.8.7.6:7,ut=1,,,,"}},
        {"the longest host and port, and the shortest",
         "FavoriteCount=3\nFavorites[0]=A\\255.255.255.255\\65535\\True\n"
         "Favorites[1]=B\\1.22.3.44\\0\\True\nFavorites[2]=C\\0.0.0.0\\99999\\False\n",
         {"255.255.255.255:65535,ut=1,,,,", "1.22.3.44:0,ut=1,,,,", "0.0.0.0:99999,ut=1,,,,"}},
        {"a port of many digits is cut to 10",
         "FavoriteCount=1\nFavorites[0]=B\\1.2.3.4\\1234567890123\\False\n",
         {"1.2.3.4:1234567890,ut=1,,,,"}},
        {"bytes with the high bit set are no digits",
         "FavoriteCount=2\nFavorites[0]=C\\1.2.3.\xB9\\7\\False\nFavorites[1]=D\\1.2.\xB0"
         "3.4\\7\\False\n",
         {"1.2.3.\xB9:7,ut=1,,,,", "1.2.\xB0"
                                   "3.4:7,ut=1,,,,"}},
        {"a flag after the value's closing quote, and a quote after the flag",
         "FavoriteCount=2\nFavorites[0]=\"E\\1.2.3.4\\7\"\\False\n"
         "Favorites[1]=F\\1.2.3.4\\7\\False\"\n",
         {"1.2.3.4:7\",ut=1,,,,", "1.2.3.4:7,ut=1,,,,"}},
    };
    // Only the width-specific reader runs here, since these rows aim at block boundaries and digit
    // parsing.
    testing::ExpectEntriesAtEveryWidth(AddUT99FavoritesAtWidth, cases, kSection);
}

// The section's name appears here only as part of another key's value, without brackets. Searching
// the text for the bare name instead of a header line would wrongly find a section.
TEST(UT99Favorites, NoSectionNoEntries) {
    EXPECT_EQ(testing::EntriesOf(AddUT99FavoritesFrom,
                                 "[UTBrowserFavoriteServers0]\n"
                                 "ListFactories[0]=UBrowser.UBrowserFavoritesFact\n"),
              Entries{});
}

} // namespace
} // namespace quillmere::conversion

namespace quillmere::conversion {
namespace {

// A device error, as a file with a bad sector gives part-way through.
const EInOutError kFailure(1117, "UnrealTournament.ini");

TEST(UT99Favorites, AReadFailureAnywhereInTheSectionAddsNoEntryAtAll) {
    // In file order and below the count, so that a reader could append each favourite as it
    // comes; the section runs to the end of the file, whose last line has no line end.
    const std::string ini = "[Engine.Engine]\r\nGameRenderDevice=x\r\n"
                            "[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=3\r\n"
                            "Favorites[0]=A\\1.1.1.1\\1\\False\r\n"
                            "Favorites[1]=B\\2.2.2.2\\2\\False\r\n"
                            "Favorites[2]=C\\3.3.3.3\\3\\False";
    // Limits are derived from the text with find, so they stay on the intended bytes if the lines
    // before them are edited.
    const std::size_t firstFavorite = ini.find("Favorites[0]");
    // The limit is how many bytes the source hands out before it fails. The values stop it at the
    // very start, in an earlier section, right before the first favourite, inside the second key,
    // before the third key and one byte short of the end. With limit ini.size() all three
    // favourites have arrived and only the end of the file is still to be confirmed, yet the read
    // must still count as failed.
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{10}, firstFavorite, ini.find("Favorites[1]") + 3,
          ini.find("Favorites[2]"), ini.size() - 1, ini.size()}) {
        SCOPED_TRACE(limit);
        const testing::ReaderRun run =
            testing::RunReader(AddUT99FavoritesFrom,
                               std::make_unique<testing::FailingSource>(ini, limit, kFailure, 7));
        // The error has to reach the caller with its code, because an empty list alone would look
        // the same as a file without favourites.
        EXPECT_EQ(run.failure, kFailure.Code());
        // With the limit at Favorites[2], two complete favourites have already been read. A reader
        // that appends as it goes has to take them back before it lets the error out.
        EXPECT_EQ(run.entries, Entries{}) << "all or nothing";
    }

    // The control run: one byte more than the text holds means the failure is never reached. It
    // shows that the empty lists above come from the failure and not from the text, and that a
    // last line without a line end still counts.
    const testing::ReaderRun whole = testing::RunReader(
        AddUT99FavoritesFrom,
        std::make_unique<testing::FailingSource>(ini, ini.size() + 1, kFailure, 7));
    EXPECT_EQ(whole.failure, 0);
    EXPECT_EQ(whole.entries,
              (Entries{"1.1.1.1:1,ut=1,,,,", "2.2.2.2:2,ut=1,,,,", "3.3.3.3:3,ut=1,,,,"}));
}

#ifndef _WIN32
// This goes through AddUT99Favorites, which takes a folder and finds the file in it, unlike the
// tests above, which hand a source to the reader. At that level a failed read is swallowed,
// whereas AddUT99FavoritesFrom reports it.
TEST(UT99Favorites, AFileThatCannotBeReadCountsAsAbsent) {
    // The folder's UnrealTournament.ini is a process's memory, whose first bytes cannot be read.
    testing::TempFolder folder;
    // The link exists and can be opened, so the error arises on the first read and not on opening.
    // An ordinary missing file would take a different path and leave this one untested.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() + "/UnrealTournament.ini");
    StringOutputList list;
    // An entry present beforehand shows that undoing a failed read removes only what that read
    // added and does not clear the caller's list.
    list.Add("kept");
    EXPECT_NO_THROW(AddUT99Favorites(folder.Path(), list));
    EXPECT_EQ(list.Entries(), Entries{"kept"});
}
#endif

} // namespace
} // namespace quillmere::conversion
