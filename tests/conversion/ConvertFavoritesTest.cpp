/*
 * Runs ConvertFavorites on temporary game folders and checks which files it finds, the order of
 * the entries and what the list holds after a failure. The fixture prepares the folders and paths
 * but writes no game file until a test calls WriteAll() or writes its own, so each test decides
 * which sources exist. The expected counts rest on what the game files yield: two entries for
 * UT2004, one for UT99 and one for Q3. Failures are brought about by locking a file for the length
 * of a test, or by a list that throws while an entry is added.
 */
#include "conversion/ConvertFavorites.h"

#include "conversion/EInOutError.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "tests/GameFixtures.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <new>

namespace quillmere::conversion {
namespace {

using Entries = std::vector<std::string>;

const std::string kUT2004Ini = testing::GameFixture("UT2004.ini");
const std::string kUT99Ini = testing::GameFixture("UnrealTournament.ini");
const std::string kQ3Cfg = testing::GameFixture("q3config.cfg");

// Three game folders, each with its file, the way the games lay them out.
class ConvertFavoritesTest : public ::testing::Test {
  protected:
    // Must stay the first member: the paths below are built from it while the fixture is
    // initialised, in order of declaration.
    testing::TempFolder root;
    std::string ut2004 = root.MakeFolder("UT2004/System");
    std::string ut99 = root.MakeFolder("UnrealTournament/System");
    // Only a path at this point. Unlike the two fields above, which name folders, this one names
    // the file itself.
    std::string q3 = root.Path() + "/baseq3/q3config.cfg";

    void WriteAll() {
        root.Write("UT2004/System/UT2004.ini", kUT2004Ini);
        root.Write("UnrealTournament/System/UnrealTournament.ini", kUT99Ini);
        root.Write("baseq3/q3config.cfg", kQ3Cfg);
    }
};

TEST_F(ConvertFavoritesTest, ListsUT2004ThenUT99ThenQ3) {
    WriteAll();
    StringOutputList list;
    ConvertFavorites(ut2004, ut99, q3, list);
    EXPECT_EQ(list.Entries(), (Entries{"10.0.0.5:778,u4=1,,,,", "10.0.0.6:7778,u4=1,,,,",
                                       "10.0.0.7:7778,ut=1,,,,", "10.0.0.8:27960,q3=1,,,,"}));

    // The same list is used again without clearing it here. Four entries rather than eight show
    // that the run itself removes the old ones.
    ConvertFavorites(ut2004 + "/", ut99 + "/", q3, list);
    EXPECT_EQ(list.Entries().size(), 4u) << "a second run starts afresh, with the picker's slash";
}

TEST_F(ConvertFavoritesTest, PassesOverSourcesWithoutAFile) {
    WriteAll();
    StringOutputList list;
    // Shows that the list is emptied even when no source gives an entry.
    list.Add("left over from the last run");

    ConvertFavorites("", "", "", list);
    EXPECT_TRUE(list.Entries().empty()) << "empty fields name no files";

    // The three ways to find nothing: a folder that exists but has no UT2004.ini directly in it, a
    // folder that does not exist, and a folder where a file is expected. None of them throws.
    ConvertFavorites(root.Path(), root.Path() + "/nowhere", ut2004, list);
    EXPECT_TRUE(list.Entries().empty()) << "folders without the files, and a folder as Q3 file";

    ConvertFavorites("", "", q3, list);
    EXPECT_EQ(list.Entries(), (Entries{"10.0.0.8:27960,q3=1,,,,"}));
}

TEST_F(ConvertFavoritesTest, AFileHeldLockedEndsTheRunAtOnce) {
    WriteAll();
    StringOutputList list;
    // UT2004 comes first, so a failure there must leave the list empty although the other two
    // files could be read.
    testing::ExclusiveLock lock(root.Path() + "/UT2004/System/UT2004.ini");
    // The result is empty when nothing was thrown. That failure is already recorded by then, and
    // the condition keeps the checks inside from using a missing error.
    if (const auto error = testing::ExpectThrowMessage(
            [&] { ConvertFavorites(ut2004, ut99, q3, list); }, "I/O error 32")) {
        EXPECT_EQ(error->Code(), 32);
        EXPECT_EQ(WithClosingFullStop(error->what()), "I/O error 32.");
    }
    EXPECT_TRUE(list.Entries().empty()) << "neither UT99 nor Q3 was read";
}

TEST_F(ConvertFavoritesTest, KeepsTheEntriesBeforeAFailure) {
    WriteAll();
    StringOutputList list;
    // Q3 is read last, so the two UT2004 entries and the UT99 entry, three in all, are in the list
    // before the exception leaves the call.
    testing::ExclusiveLock lock(q3);
    EXPECT_THROW(ConvertFavorites(ut2004, ut99, q3, list), EInOutError);
    EXPECT_EQ(list.Entries().size(), 3u);
}

// A list that runs out of memory at its nth entry, as the window's box may with a huge value.
class ListOutOfMemoryAt final : public OutputList {
  public:
    explicit ListOutOfMemoryAt(std::size_t failing) : failing_(failing) {}
    void Clear() override {}
    void Add(std::string_view) override {
        // Counts before comparing, so entries are numbered from 1: with failing_ at 3, two calls
        // pass and the third throws. Clear() does not reset the count.
        if (++added_ == failing_)
            throw std::bad_alloc();
    }

  private:
    std::size_t failing_;
    std::size_t added_ = 0;
};

TEST_F(ConvertFavoritesTest, RunningOutOfMemoryNamesTheFileBeingRead) {
    WriteAll();
    // Entries 1 and 2 come from UT2004, 3 from UT99 and 4 from Q3, so each number picks the file
    // that is being read when memory runs out. A change to the number of favourites in the game
    // files shifts these.
    const struct {
        std::size_t failingEntry;
        std::string file;
    } cases[] = {
        {1, UT2004FilePath(ut2004)}, // the path each reader opens, in the platform's form
        {3, UT99FilePath(ut99)},
        {4, q3},
    };
    for (const auto& c : cases) {
        // A new list for each case, because the count of the last one would carry over.
        ListOutOfMemoryAt list(c.failingEntry);
        try {
            ConvertFavorites(ut2004, ut99, q3, list);
            ADD_FAILURE() << "the run went through";
        } catch (const std::bad_alloc& failure) { // what every caller catches memory failures as
            EXPECT_EQ(FailureMessage(failure), "Out of memory");
            EXPECT_EQ(FailurePath(failure), c.file) << "entry " << c.failingEntry;
        }
    }
}

TEST_F(ConvertFavoritesTest, ALockedUT99FileIsTakenAsAbsent) {
    WriteAll();
    StringOutputList list;
    // Unlike a locked UT2004 or Q3 file, this one does not end the run: there is no exception, and
    // the Q3 entry after it is still listed.
    testing::ExclusiveLock lock(root.Path() + "/UnrealTournament/System/UnrealTournament.ini");
    ConvertFavorites(ut2004, ut99, q3, list);
    EXPECT_EQ(list.Entries(), (Entries{"10.0.0.5:778,u4=1,,,,", "10.0.0.6:7778,u4=1,,,,",
                                       "10.0.0.8:27960,q3=1,,,,"}));
}

TEST_F(ConvertFavoritesTest, ReadsTheGamesFilesWhateverTheirLetterCase) {
    // Written without WriteAll(), so that where the file system tells letter case apart, only the
    // oddly spelt names exist.
    root.Write("UT2004/System/ut2004.INI", kUT2004Ini);
    root.Write("UnrealTournament/System/unrealtournament.ini", kUT99Ini);
    StringOutputList list;
    ConvertFavorites(ut2004, ut99, "", list);
    EXPECT_EQ(list.Entries().size(), 3u);
}

TEST_F(ConvertFavoritesTest, AUTFieldMayNameTheGameFileItself) {
    WriteAll();
    // Where letter case counts, this puts a second file beside the one from WriteAll(); elsewhere
    // it rewrites that file with the same content. Either way the path in the third case below
    // exists exactly as spelt.
    root.Write("UnrealTournament/System/unrealtournament.INI", kUT99Ini);
    const struct {
        std::string ut2004;
        std::string ut99;
        std::size_t entries;
    } cases[] = {
        {ut2004 + "/UT2004.ini", ut99 + "/UnrealTournament.ini", 3},
        {ut2004 + "/UT2004.ini", "", 2},
        {"", ut99 + "/unrealtournament.INI", 1},
        // The other game's file in a field names neither the field's file nor a folder.
        {ut99 + "/UnrealTournament.ini", ut2004 + "/UT2004.ini", 0},
    };
    for (const auto& c : cases) {
        StringOutputList list;
        ConvertFavorites(c.ut2004, c.ut99, "", list);
        EXPECT_EQ(list.Entries().size(), c.entries) << c.ut2004 << " | " << c.ut99;
    }
}

TEST_F(ConvertFavoritesTest, ReadsFilesSavedAsUTF16) {
    // The byte order mark of little-endian UTF-16. The loop then adds a zero after each byte,
    // which is the right encoding for ASCII text: 'F' becomes 46 00.
    std::string utf16 = "\xFF\xFE";
    for (const char c : kUT2004Ini) {
        utf16 += c;
        utf16 += '\0';
    }
    root.Write("UT2004/System/UT2004.ini", utf16);
    StringOutputList list;
    ConvertFavorites(ut2004, "", "", list);
    EXPECT_EQ(list.Entries(), (Entries{"10.0.0.5:778,u4=1,,,,", "10.0.0.6:7778,u4=1,,,,"}));
}

} // namespace
} // namespace quillmere::conversion
