/*
 * Merges address entries into the [Address] section of INI texts held in memory, then compares the
 * resulting bytes and the tallies. MergeIntoAddressSection works out what to insert and where, and
 * MergedBytes applies that to the text, so both must be given the same bytes. AddressSectionWalk
 * does the same work on consecutive pieces: Take is called until it returns false or the text
 * ends, then Finish gives the merge. Other tests hold the merge against the INI reader's view of
 * the section and expect UTF-16 texts to be refused with MergeRefused.
 */
#include "conversion/AddressSectionMerge.h"

#include "conversion/IniReader.h"
#include "conversion/LineScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::conversion {
namespace {

using namespace std::string_literals;

// The tests share these three entries, which differ in address and in tag: kA and kB are mostly
// what a run brings, kOld mostly what the file already holds. Many cases rely on the three having
// different keys.
const std::string kA = "10.0.0.5:778,u4=1,,,,";
const std::string kB = "10.0.0.6:7778,ut=1,,,,";
const std::string kOld = "10.0.0.9:27960,q3=1,,,,";

struct Shape {
    const char* what;
    std::string before;
    std::string after;
};

// The file's bytes after merging kA and kB: only the new lines differ, everything else stays.
TEST(AddressSectionMerge, PutsNewEntriesAtTheSectionsEndAndLeavesEveryOtherByte) {
    const std::string bom = "\xEF\xBB\xBF";
    // These bytes are not valid UTF-8, so a merge that decoded and re-encoded the file would
    // change them and fail the comparison.
    const std::string cp1251 = "; \xCC\xEE\xE8 \xF1\xE5\xF0\xE2\xE5\xF0\xE0"; // "Мои сервера"
    // New lines take the file's first line end, even where the section itself uses the other:
    // "[General]\nX=1\r\n[Address]\r\n" gets LF. A file without a line end gets CR LF. Whether the
    // file ends in a line end is kept as well, so "[Address]" alone becomes the header, kA, CR LF
    // and kB with nothing after it. Blank lines at the end of the section stay behind the new
    // entries, while a comment there counts as content and stays before them.
    const Shape shapes[] = {
        {"no section: one is added after a blank line", "[General]\r\nX=1\r\n",
         "[General]\r\nX=1\r\n\r\n[Address]\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"no section, the file ends in a blank line", "[General]\r\nX=1\r\n\r\n",
         "[General]\r\nX=1\r\n\r\n[Address]\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"no section, no final line end: the file still ends without one", "[General]\nX=1",
         "[General]\nX=1\n\n[Address]\n" + kA + "\n" + kB},
        {"empty file: CR LF, the Windows way", "", "[Address]\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"a byte-order mark alone", bom, bom + "[Address]\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"a header without \"]\" starts no section", "[Address\r\n" + kOld + "\r\n",
         "[Address\r\n" + kOld + "\r\n\r\n[Address]\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"a longer name is another section", "[AddressBook]\nX=1\n",
         "[AddressBook]\nX=1\n\n[Address]\n" + kA + "\n" + kB + "\n"},
        {"empty section, another after it", "[Address]\r\n\r\n[Other]\r\nY=2\r\n",
         "[Address]\r\n" + kA + "\r\n" + kB + "\r\n\r\n[Other]\r\nY=2\r\n"},
        {"before the blank lines that end the section",
         "[Address]\r\n" + kOld + "\r\n\r\n \t\r\n[Other]\r\nY=2\r\n",
         "[Address]\r\n" + kOld + "\r\n" + kA + "\r\n" + kB + "\r\n\r\n \t\r\n[Other]\r\nY=2\r\n"},
        {"section twice: the first counts",
         "[Address]\r\n" + kOld + "\r\n[address]\r\n" + kA + "\r\n",
         "[Address]\r\n" + kOld + "\r\n" + kA + "\r\n" + kB + "\r\n[address]\r\n" + kA + "\r\n"},
        {"section last without a final line end", "[Other]\nY=2\n[Address]\n" + kOld,
         "[Other]\nY=2\n[Address]\n" + kOld + "\n" + kA + "\n" + kB},
        {"the header is the file's last line, without a line end", "[Address]",
         "[Address]\r\n" + kA + "\r\n" + kB},
        {"LF file", "[Address]\n" + kOld + "\n",
         "[Address]\n" + kOld + "\n" + kA + "\n" + kB + "\n"},
        {"mixed, LF first: LF", "[General]\nX=1\r\n[Address]\r\n" + kOld + "\r\n",
         "[General]\nX=1\r\n[Address]\r\n" + kOld + "\r\n" + kA + "\n" + kB + "\n"},
        {"mixed, CR LF first: CR LF", "[General]\r\nX=1\n[Address]\n" + kOld + "\n",
         "[General]\r\nX=1\n[Address]\n" + kOld + "\n" + kA + "\r\n" + kB + "\r\n"},
        {"byte-order mark before the header", bom + "[Address]\r\n" + kOld + "\r\n",
         bom + "[Address]\r\n" + kOld + "\r\n" + kA + "\r\n" + kB + "\r\n"},
        {"cp1251 comments stay, the last one closes the section",
         cp1251 + "\r\n[Address]\r\n" + cp1251 + "\r\n" + kOld + "\r\n" + cp1251 +
             "\r\n\r\n[Other]\r\n",
         cp1251 + "\r\n[Address]\r\n" + cp1251 + "\r\n" + kOld + "\r\n" + cp1251 + "\r\n" + kA +
             "\r\n" + kB + "\r\n\r\n[Other]\r\n"},
        {"a header as the profile service reads it: blanks, any case, a comment",
         "  [ aDDress ] ; Torvix\r\n" + kOld + "\r\n[Other]\r\n",
         "  [ aDDress ] ; Torvix\r\n" + kOld + "\r\n" + kA + "\r\n" + kB + "\r\n[Other]\r\n"},
        {"other sections after [Address], whatever their bytes",
         "[Address]\r\n" + kOld + "\r\n\r\n[Servers]\r\nName=\xE9\x00\xFF\r\n\x1A"s,
         "[Address]\r\n" + kOld + "\r\n" + kA + "\r\n" + kB +
             "\r\n\r\n[Servers]\r\nName=\xE9\x00\xFF\r\n\x1A"s},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const AddressSectionMerge merge = MergeIntoAddressSection(shape.before, {kA, kB});
        // The merge holds the inserted text and its place, not the whole file, so the old bytes
        // are needed again here.
        const std::string merged = MergedBytes(shape.before, merge);
        EXPECT_EQ(merged, shape.after);
        EXPECT_EQ(merge.added, (std::vector<std::string>{kA, kB}));
        // This also covers the row with the section twice: kA stands in the second [address], yet
        // it is not counted as present and is added to the first.
        EXPECT_EQ(merge.alreadyInFile, 0u);
        // Merged once more, nothing is new.
        const AddressSectionMerge again = MergeIntoAddressSection(merged, {kA, kB});
        EXPECT_FALSE(again.Changed());
        EXPECT_TRUE(again.inserted.empty());
        // Both entries are now found in the section, including where the first merge had to create
        // it, so repeated runs do not make the file grow.
        EXPECT_EQ(again.alreadyInFile, 2u);
    }
}

TEST(AddressSectionMerge, AHugeFileKeepsItsBytesAroundTheNewLines) {
    std::string head = "[General]\r\n";
    for (int i = 0; i < 200000; ++i)
        head += "Key" + std::to_string(i) + "=value with some length to it\r\n";
    head += "[Address]\r\n";
    for (int i = 0; i < 100000; ++i)
        head += "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250) +
                ":7777,ut=1,,,,\r\n";
    // The tail starts with a blank line, which ends the section's content, so the new line belongs
    // exactly between head and tail. The 20 << 20 bytes of filler are 20 MiB.
    const std::string tail = "\r\n[Other]\r\n" + std::string(20 << 20, 'x') + "\r\n";
    const AddressSectionMerge merge =
        MergeIntoAddressSection(head + tail, {"10.1.0.1:7777,ut=1,,,,", kA});
    EXPECT_EQ(merge.alreadyInFile, 1u);
    const std::string merged = MergedBytes(head + tail, merge);
    // The 2 is the CR LF after kA; the entry already in the file adds nothing.
    EXPECT_EQ(merged.size(), head.size() + kA.size() + 2 + tail.size());
    // EXPECT_EQ would print both texts on a failure, each more than 20 MiB long.
    EXPECT_TRUE(merged == head + kA + "\r\n" + tail) << "the bytes around the new line moved";
}

// An entry of the run ends in exactly one of the five results, so in each case the sizes of the
// three lists and the two counts add up to the size of the run. With kA in the file and the run
// kA, kB, kA, kA, that is one added, one already there and two repeated.
struct Dedup {
    const char* what;
    std::string section; // the lines of the [Address] section, CR LF after each
    std::vector<std::string> run;
    std::vector<std::string> added;
    std::size_t alreadyInFile;
    std::size_t repeatedInRun;
    // The defaults let the cases that refuse nothing leave out the last two lists.
    std::vector<std::string> notAddresses = {};
    std::vector<std::string> unwritable = {};
};

TEST(AddressSectionMerge, AnEntryIsThereWhenTheSectionHasItsAddressAndTag) {
    const Dedup cases[] = {
        {"the same line", kA, {kA}, {}, 1, 0},
        {"the host in other letter case",
         "Server.Example.COM:7777,ut=1,,,,",
         {"server.example.com:7777,ut=1,,,,"},
         {},
         1,
         0},
        {"other fields after the tag", "10.0.0.5:778,u4=0,x,y,z", {kA}, {}, 1, 0},
        {"blanks around the key", "  10.0.0.5:778,u4 =1,,,,", {kA}, {}, 1, 0},
        {"another tag", "10.0.0.5:778,ut=1,,,,", {kA}, {kA}, 0, 0},
        {"the tag in other letter case", "10.0.0.5:778,U4=1,,,,", {kA}, {kA}, 0, 0},
        {"another port", "10.0.0.5:7778,u4=1,,,,", {kA}, {kA}, 0, 0},
        {"in a comment only", "; " + kA, {kA}, {kA}, 0, 0},
        {"twice in one run: added once, in run order, the second a repeat",
         "",
         {kB, kA, kB, "10.0.0.5:778,u4=1,x,,,"},
         {kB, kA},
         0,
         2},
        {"twice in one run, host case apart",
         "",
         {"Host:1,q3=1,,,,", "hOST:1,q3=1,,,,"},
         {"Host:1,q3=1,,,,"},
         0,
         1},
        {"in the file and three times in the run: once there, twice repeated",
         kA,
         {kA, kB, kA, kA},
         {kB},
         1,
         2},
        {"favourites that are no addresses",
         "",
         {"connect q3msk.ru:27977,q3=1,,,,", "est fb:7778,ut=1,,,,", "h:0,q3=1,,,,",
          "h:65536,q3=1,,,,", "h:+1,q3=1,,,,", "h:,q3=1,,,,", ":1,q3=1,,,,", "a_b:1,q3=1,,,,",
          "h:123456,q3=1,,,,", "[::1:27960,q3=1,,,,", "[]:1,q3=1,,,,", "[::g]:1,q3=1,,,,",
          "h.example.org,q3=1,,,,", "h:1=1", "connect q3msk.ru:27977,q3=1,,,,", "x:1,q3=1,,,,"},
         {"x:1,q3=1,,,,"},
         0,
         0,
         {"connect q3msk.ru:27977,q3=1,,,,", "est fb:7778,ut=1,,,,", "h:0,q3=1,,,,",
          "h:65536,q3=1,,,,", "h:+1,q3=1,,,,", "h:,q3=1,,,,", ":1,q3=1,,,,", "a_b:1,q3=1,,,,",
          "h:123456,q3=1,,,,", "[::1:27960,q3=1,,,,", "[]:1,q3=1,,,,", "[::g]:1,q3=1,,,,",
          "h.example.org,q3=1,,,,", "h:1=1", "connect q3msk.ru:27977,q3=1,,,,"}},
        {"addresses at the edges of the rule",
         "",
         {"h:65535,ut=1,,,,", "C:7778,ut=1,,,,", "my-host.example.org:00001,q3=1,,,,",
          "192.168.0.1:1,q3=1,,,,"},
         {"h:65535,ut=1,,,,", "C:7778,ut=1,,,,", "my-host.example.org:00001,q3=1,,,,",
          "192.168.0.1:1,q3=1,,,,"},
         0,
         0},
        {"entries that would not read back",
         "",
         {"[::1]:27960,q3=1,,,,", ";x:1,q3=1,,,,", " x:1,q3=1,,,,", "a\rb:1,q3=1,,,,",
          "a\nb:1,q3=1,,,,", "=x", "x", "", std::string("a\0b:1,q3=1,,,,", 14),
          "[2001:db8::1]:27960,q3=1,,,,"},
         {},
         0,
         0,
         {";x:1,q3=1,,,,", " x:1,q3=1,,,,", "a\rb:1,q3=1,,,,", "a\nb:1,q3=1,,,,", "=x", "x", "",
          std::string("a\0b:1,q3=1,,,,", 14)},
         {"[::1]:27960,q3=1,,,,", "[2001:db8::1]:27960,q3=1,,,,"}},
    };
    for (const Dedup& c : cases) {
        SCOPED_TRACE(c.what);
        // kB also stands in [Other], so the cases that expect it to be added show that entries of
        // other sections do not count as present.
        const std::string before = "[Address]\r\n" + c.section + "\r\n[Other]\r\n" + kB + "\r\n";
        const AddressSectionMerge merge = MergeIntoAddressSection(before, c.run);
        EXPECT_EQ(merge.added, c.added);
        EXPECT_EQ(merge.alreadyInFile, c.alreadyInFile);
        EXPECT_EQ(merge.repeatedInRun, c.repeatedInRun);
        EXPECT_EQ(merge.notAddresses, c.notAddresses);
        EXPECT_EQ(merge.unwritable, c.unwritable);
        // New lines go after the section's last line, or right after the header when the
        // section holds only a blank line.
        std::string added;
        for (const std::string& entry : c.added)
            added += entry + "\r\n";
        std::string expected = "[Address]\r\n";
        // With no content the section is one blank line, which must end up behind the new entries;
        // otherwise they follow the content directly.
        if (c.section.empty())
            expected.append(added).append("\r\n");
        else
            expected.append(c.section).append("\r\n").append(added);
        expected.append("[Other]\r\n").append(kB).append("\r\n");
        EXPECT_EQ(MergedBytes(before, merge), expected);
        // Repeats, refused entries and entries already present leave the file unchanged; an added
        // entry is what makes a change.
        EXPECT_EQ(merge.Changed(), !c.added.empty());
    }
}

TEST(AddressSectionMerge, TheSectionIsTheOneTheIniReaderReads) {
    // Whatever the merge counts as already there is a key the INI reader finds in the section.
    const std::string file = "\xEF\xBB\xBF  [address]  ; x\r\n"
                             "\t" +
                             kOld +
                             "\r\n"
                             "bad\rhost:1,x=1\r\n"
                             "[Address2]\r\n" +
                             kA +
                             "\r\n"
                             "[ADDRESS]\r\n" +
                             kB + "\r\n";
    std::vector<std::string> readerKeys;
    auto scanner = LineScanner::FromText(file);
    ForEachKeyInSection(scanner, "Address", [&](std::string_view key, std::string_view) {
        readerKeys.emplace_back(key);
    });
    // The reader skips the byte-order mark and the blanks around the header, drops the tab before
    // the key and the CR inside "bad\rhost", and stops at [Address2]. The later [ADDRESS] is not
    // read, so kB is missing here.
    EXPECT_EQ(readerKeys, (std::vector<std::string>{"10.0.0.9:27960,q3", "badhost:1,x"}));
    const AddressSectionMerge merge =
        MergeIntoAddressSection(file, {kOld, "badhost:1,x=2", kA, kB});
    // The two found are kOld and "badhost:1,x=2", whose value differs from the file's but whose
    // key is the same. kA and kB stand in the file too, but in [Address2] and in the second
    // [ADDRESS], so they are added.
    EXPECT_EQ(merge.alreadyInFile, 2u);
    EXPECT_EQ(merge.added, (std::vector<std::string>{kA, kB}));
}

TEST(AddressSectionMerge, RefusesAFileSavedInUtf16WithOrWithoutItsMark) {
    // The s suffix keeps the NUL bytes; as a plain literal the text would end at the first of
    // them, after "[".
    const std::string le = "[\0A\0d\0d\0r\0e\0s\0s\0]\0\r\0\n\0"s;
    // An octal escape takes at most three digits, so \0001 is a NUL followed by the character "1".
    const std::string be = "\0[\0A\0]\0\r\0\n\0x\0:\0001\0,\0u\0t\0=\0001\0\r\0\n"s;
    const std::string refused[] = {
        "\xFF\xFE"s + le, "\xFE\xFF"s + be, le, be, "[\0A\0]\0"s,
        // Cyrillic comments in UTF-16LE: one byte of each pair is 4, never NUL, yet the ASCII
        // lines around them are most of the file.
        le + "\x3B\0 \0\x1C\x04\x3E\x04\x38\x04\r\0\n\0"s + le + le};
    for (const std::string& file : refused) {
        EXPECT_THROW(MergeIntoAddressSection(file, {kA}), MergeRefused)
            << ::testing::PrintToString(file);
    }
    // A stray NUL in a file of single bytes is no sign of UTF-16.
    const std::string stray = "[Address]\r\n" + kOld + "\r\n; a\0b\r\n"s;
    // The single NUL sits in a comment among ordinary bytes, so the file is accepted and merged as
    // usual.
    EXPECT_EQ(MergeIntoAddressSection(stray, {kA}).added, std::vector<std::string>{kA});
}

// A file read in pieces: the walk merges exactly as over the whole file, wherever a piece ends (in
// a line, between CR and LF, in the byte-order mark, within the first 64 KiB or after them).
AddressSectionMerge MergeInPieces(std::string_view file, const std::vector<std::string>& run,
                                  std::size_t pieceSize) {
    AddressSectionWalk walk(run);
    // The loop ends early once Take returns false, because the rest of the file no longer matters.
    // The last piece may be shorter than pieceSize, and an empty file goes to Finish without a
    // single Take.
    for (std::size_t at = 0; at < file.size() && walk.Take(file.substr(at, pieceSize));
         at += pieceSize) {
    }
    return walk.Finish();
}

TEST(AddressSectionMerge, TakenInPiecesItMergesAsOverTheWholeFile) {
    // More than 64 KiB of settings put what follows them beyond the first 64 KiB of the file.
    std::string settings = "[General]\r\n";
    for (int i = 0; settings.size() < (70 << 10); ++i)
        settings += "Key" + std::to_string(i) + "=value\r\n";
    // The last file is cut so that its CR is byte 65536 and its LF the one after: pieces of 64 KiB
    // then separate the two. The comment of 200000 characters makes one line span several pieces
    // at all but the largest size.
    const std::string files[] = {
        "",
        "\xEF\xBB\xBF",
        "[Address]",
        "[General]\nX=1",
        "\xEF\xBB\xBF[Address]\r\n" + kOld + "\r\n\r\n[Other]\r\nY=2\r\n",
        "[General]\nX=1\r\n[Address]\r\n" + kOld + "\r\n",
        "[Address]\r\n" + kA + "\r\n" + kOld,
        settings + "[Address]\r\n" + kOld + "\r\n" + kB + "\r\n\r\n[Other]\r\nY=2",
        settings + "[Other]\r\nY=2\r\n",
        "[Address]\r\n; " + std::string(200000, 'c') + "\r\n" + kOld,
        settings.substr(0, (64 << 10) - 1) + "\r\n[Address]\r\n" + kOld + "\r\n[Address]\r\nx",
    };
    // The run mixes the outcomes: kA comes twice, "x:0" is no address, and kOld is new to some
    // files and present in others.
    const std::vector<std::string> run = {kA, kB, kOld, kA, "x:0,q3=1,,,,"};
    for (const std::string& file : files) {
        SCOPED_TRACE(::testing::PrintToString(file.substr(0, 40)) + ", " +
                     std::to_string(file.size()) + " bytes");
        const AddressSectionMerge whole = MergeIntoAddressSection(file, run);
        // Each file lacks kA or kB, so there is an insertion to compare; without one, the checks
        // of place and text below would show little.
        ASSERT_TRUE(whole.Changed());
        // Pieces of one byte put a boundary at every possible place, and 256 KiB takes each of
        // these files in one piece.
        for (const std::size_t pieceSize :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096},
              std::size_t{64 << 10}, std::size_t{(64 << 10) + 1}, std::size_t{256 << 10}}) {
            SCOPED_TRACE("pieces of " + std::to_string(pieceSize) + " bytes");
            const AddressSectionMerge merge = MergeInPieces(file, run, pieceSize);
            EXPECT_EQ(merge.insertedAt, whole.insertedAt);
            EXPECT_EQ(merge.inserted, whole.inserted);
            EXPECT_EQ(merge.added, whole.added);
            EXPECT_EQ(merge.alreadyInFile, whole.alreadyInFile);
            EXPECT_EQ(merge.repeatedInRun, whole.repeatedInRun);
            EXPECT_EQ(merge.notAddresses, whole.notAddresses);
        }
    }
    // A file saved in UTF-16 is told from its first 64 KiB however they come.
    std::string utf16;
    while (utf16.size() < (80 << 10))
        utf16 += "[\0A\0]\0\r\0\n\0x\0=\0001\0\r\0\n\0"s;
    // The second file has six bytes and cannot fill 64 KiB, so it must be refused by the time
    // Finish returns. MergeInPieces covers both calls, and the exception may come from either.
    for (const std::string& file : {utf16, "[\0A\0]\0"s}) {
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{5}, std::size_t{70000}}) {
            EXPECT_THROW(MergeInPieces(file, run, pieceSize), MergeRefused) << pieceSize;
        }
    }
}

// The walk stops at the line that ends the section: what follows is never looked at.
TEST(AddressSectionMerge, TheWalkStopsWhereTheSectionEnds) {
    std::string file = "[Address]\r\n" + kOld + "\r\n";
    // The comments carry the section past 64 KiB, so the walk has to go on beyond the part from
    // which UTF-16 is told.
    for (int i = 0; file.size() < (70 << 10); ++i)
        file += "; comment " + std::to_string(i) + "\r\n";
    // A copy of the text up to the end of the section, which is where the new line is expected.
    const std::string section = file;
    file += "[Other]\r\n";
    const std::vector<std::string> run = {kA};
    AddressSectionWalk walk(run);
    // The last byte held back is the LF after "[Other]\r". Until it arrives the header line is not
    // complete, and the walk still asks for more.
    EXPECT_TRUE(walk.Take(file.substr(0, file.size() - 1)));
    // The LF completes the header and ends the section within this piece; the bytes behind it are
    // not part of file and must not affect the merge.
    EXPECT_FALSE(walk.Take("\n\xFF\xFE not looked at"));
    // A further call still returns false and its text is ignored: if this kA were read, it would
    // count as already there and nothing would be added.
    EXPECT_FALSE(walk.Take("[Address]\r\n" + kA + "\r\n"));
    const AddressSectionMerge merge = walk.Finish();
    EXPECT_EQ(merge.added, std::vector<std::string>{kA});
    // The place found by the walk is applied to the file without the extra bytes, and kA lands
    // after the last comment, directly before [Other].
    EXPECT_EQ(MergedBytes(file, merge), section + kA + "\r\n[Other]\r\n");
}

TEST(AddressEntryKey, IsTheAddressInLowerCaseAndTheTag) {
    // The part up to the comma is lowered and the tag after it keeps its case, so UT and ut are
    // different keys. Blanks around the key are dropped, as in "ut = 1", and without a comma the
    // whole key counts as the address.
    EXPECT_EQ(AddressEntryKey("My.Host:7777,UT=1,,,,"), "my.host:7777,UT");
    EXPECT_EQ(AddressEntryKey("  My.Host:7777,ut = 1"), "my.host:7777,ut");
    EXPECT_EQ(AddressEntryKey("NoComma=1"), "nocomma");
    // An empty key means the line holds no entry: a comment, a line without "=", or nothing before
    // the "=".
    EXPECT_EQ(AddressEntryKey("; My.Host:7777,ut=1"), "");
    EXPECT_EQ(AddressEntryKey("no equals sign"), "");
    EXPECT_EQ(AddressEntryKey("=1"), "");
}

} // namespace
} // namespace quillmere::conversion
