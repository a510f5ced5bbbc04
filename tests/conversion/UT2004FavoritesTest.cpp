/*
 * Checks how favourite lines in INI text become entries of the form host:queryport,u4=1,,,,
 * through the reader harness. The tables feed small texts, one test feeds enough text to fill
 * several output buffers, and the last one lets the source fail. Lines are judged one at a time,
 * without regard to the section they stand in. Entries found before a read failure are kept, which
 * differs from the all-or-nothing rule of the UT99 reader's tests.
 */
#include "conversion/UT2004Favorites.h"

#include "conversion/EInOutError.h"
#include "tests/conversion/FailingSource.h"
#include "tests/conversion/ReaderHarness.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

using testing::Entries;

// A line counts when it starts with "Favorites" in exactly that letter case, after optional
// blanks. The host is what lies between IP=" and ",Port, and the port what lies between QueryPort=
// and ,ServerName. No parenthesis or equals sign is needed after the key, as the markers-only row
// shows. A missing marker, markers in the wrong order or an empty host drop the line without
// ending the read.
TEST(UT2004Favorites, TurnsEachFavoriteLineIntoAnEntry) {
    const testing::ReaderCase cases[] = {
        {"the query port is taken, not the port",
         R"(Favorites=(ServerID=0,IP="10.0.0.5",Port=777,QueryPort=778,ServerName="Alpha"))",
         {"10.0.0.5:778,u4=1,,,,"}},
        {"markers only, nothing else",
         "Favorites"
         "IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName",
         {"10.0.0.5:778,u4=1,,,,"}},
        {"every section, file order, duplicates kept, indented lines count",
         "[XInterface.ExtendedConsole]\n"
         "Favorites=(ServerID=0,IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")\n"
         "[AntiTCC2009r6.AntiTCCConsole]\n"
         "\t  Favorites=(ServerID=0,IP=\"2.2.2.2\",Port=3,QueryPort=4,ServerName=)\r\n"
         "Favorites=(ServerID=0,IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")\n",
         {"1.1.1.1:2,u4=1,,,,", "2.2.2.2:4,u4=1,,,,", "1.1.1.1:2,u4=1,,,,"}},
        {"names with brackets, colour codes and Latin-1 bytes",
         "Favorites=(ServerID=0,IP=\"3.3.3.3\",Port=9000,QueryPort=9001,"
         "ServerName=\"\x1B\xFF\x80\x80[UTAN] Omnip)o(tent\xA0S\")",
         {"3.3.3.3:9001,u4=1,,,,"}},
        {"other letter case is not a favourite",
         "favorites=(ServerID=0,IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")\n"
         "FAVORITES=(ServerID=0,IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")",
         {}},
        {"lines that merely mention favourites are not read",
         "SavedPasswords=(Server=\"1.1.1.1:7777\",Password=\"redacted\")\n"
         "MyFavorites=(IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")",
         {}},
        {"no host markers: no entry", "Favorites=(QueryPort=778,ServerName=\"A\")", {}},
        {"no query port markers: no entry", "Favorites=(IP=\"10.0.0.5\",Port=777)", {}},
        {"host end before host start: no entry",
         "Favorites=(\",Port=1 IP=\"10.0.0.5\" QueryPort=778,ServerName=\"A\")",
         {}},
        {"empty host: no entry", "Favorites=(IP=\"\",Port=1,QueryPort=2,ServerName=\"A\")", {}},
        {"bare Favorites line: no entry", "Favorites", {}},
        {"Ctrl-Z hides the rest of the file",
         "Favorites=(IP=\"1.1.1.1\",Port=1,QueryPort=2,ServerName=\"A\")\n\x1A"
         "Favorites=(IP=\"2.2.2.2\",Port=1,QueryPort=2,ServerName=\"A\")",
         {"1.1.1.1:2,u4=1,,,,"}},
    };
    testing::ExpectEntries(AddUT2004FavoritesFrom, cases);
}

// The game port is fixed at 1 so that a reader taking it in place of the query port gives a
// different entry for nearly all callers' values. The CRLF must not reach the entry.
std::string FavoriteLine(const std::string& host, const std::string& port) {
    return "Favorites=(ServerID=0,IP=\"" + host + "\",Port=1,QueryPort=" + port +
           ",ServerName=\"A\")\r\n";
}

TEST(UT2004Favorites, KeepsEveryEntryInOrderAcrossManyAndHugeOnes) {
    // Entries are handed over a buffer at a time: many small ones fill several buffers, and one
    // larger than a buffer must still come in its place.
    std::string text;
    Entries expected;
    // 300 KiB, meant to be larger than one output buffer. If the buffers grow past this size, the
    // test no longer covers an oversized entry.
    const std::string hugeHost(std::size_t{300} * 1024, 'h');
    for (int i = 0; i < 30000; ++i) {
        const std::string host = i == 15000 ? hugeHost : "10.0." + std::to_string(i % 256) + ".1";
        text += FavoriteLine(host, std::to_string(i));
        expected.push_back(host + ":" + std::to_string(i) + ",u4=1,,,,");
    }
    EXPECT_EQ(testing::EntriesOf(AddUT2004FavoritesFrom, text), expected);
}

// A disk that fails after the favourites: the entries read before the failure stay.
TEST(UT2004Favorites, KeepsTheEntriesReadBeforeAFailure) {
    // The limit equals the size of the text, so both lines are delivered whole before the source
    // fails with code 23. The harness reports that code and the entries side by side.
    const std::string bytes = FavoriteLine("1.1.1.1", "2") + FavoriteLine("3.3.3.3", "4");
    const testing::ReaderRun run = testing::RunReader(
        AddUT2004FavoritesFrom,
        std::make_unique<testing::FailingSource>(bytes, bytes.size(), EInOutError(23)));
    EXPECT_EQ(run.failure, 23);
    EXPECT_EQ(run.entries, (Entries{"1.1.1.1:2,u4=1,,,,", "3.3.3.3:4,u4=1,,,,"}));
}

} // namespace
} // namespace quillmere::conversion
