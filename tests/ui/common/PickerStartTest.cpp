/*
 * Checks where a file picker opens and which found files it offers. A button name leads to a
 * picker and its game; the field's text, the found files and a folder check passed in as a
 * function then settle the start folder, where an empty result leaves the choice to the system.
 * The paths are made up from the platform's root and separator, so the tests need no real folders.
 */
#include "ui/common/PickerStart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillmere::ui::common {
namespace {

using discovery::FoundFile;
using discovery::Game;
using discovery::Place;

#ifdef _WIN32
// These are macros rather than constants so that neighbouring string literals join into one path
// at compile time.
#define ROOT "C:\\"
#define SEP "\\"
#else
#define ROOT "/"
#define SEP "/"
#endif

// The folders that exist on the test's machine.
const std::set<std::string> kFolders = {ROOT "games" SEP "ut" SEP "System",
                                        ROOT "typed" SEP "folder", ROOT "typed", ROOT};

// Matches the exact string, so a typed folder must lose its trailing separator before it is looked
// up. The root is listed with its separator, as it has no other form. The found Q3 folder is not
// in the set, yet an empty field is expected to start there, so a found folder is used without
// passing this check.
bool IsFolder(const std::string& path) {
    return kFolders.contains(path);
}

// Order matters: the first file of the picker's game gives the start folder, so baseq3 must stand
// before osp. There is no UT99 file, which is what leaves Button3 without a start folder.
const std::vector<FoundFile> kFound = {
    {Game::kUT2004, ROOT "games" SEP "ut" SEP "System" SEP "UT2004.ini", Place::kNativePort},
    {Game::kQ3, ROOT "q3" SEP "baseq3" SEP "q3config.cfg", Place::kSteamLibrary},
    {Game::kQ3, ROOT "q3" SEP "osp" SEP "q3config.cfg", Place::kModFolder},
};

TEST(PickerStartTest, TheFieldsFolderFirstTheFoundGameFolderOnlyForAnEmptyField) {
    struct Case {
        const char* what;
        const char* button;
        std::string field;
        std::string start;
    };
    const Case cases[] = {
        {"empty field: the game's first file found", "Button2", "",
         ROOT "games" SEP "ut" SEP "System"},
        {"empty field, Q3: baseq3 before the mod", "Button4", "", ROOT "q3" SEP "baseq3"},
        {"empty field, nothing found for the game: the system's choice", "Button3", "", ""},
        {"a typed folder wins over the found one", "Button2", ROOT "typed" SEP "folder",
         ROOT "typed" SEP "folder"},
        {"a typed folder with its trailing separator", "Button2", ROOT "typed" SEP "folder" SEP,
         ROOT "typed" SEP "folder"},
        {"a typed file path: its folder", "Button4", ROOT "typed" SEP "my.cfg", ROOT "typed"},
        {"a file in the root", "Button4", ROOT "q3config.cfg", ROOT},
        {"a typed folder that is not there: the system's choice, not a found folder", "Button2",
         ROOT "gone" SEP "System" SEP, ""},
        {"a name without a folder", "Button2", "System", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickerStartFolder(*FindPicker(c.button), c.field, kFound, IsFolder), c.start);
    }
}

// An unknown button gives a null pointer, so a caller must test the result first. The other tests
// dereference it directly because they use just the three names proved here.
TEST(PickerStartTest, EachPickerKnowsItsGame) {
    EXPECT_EQ(FindPicker("Button2")->game, Game::kUT2004);
    EXPECT_EQ(FindPicker("Button3")->game, Game::kUT99);
    EXPECT_EQ(FindPicker("Button4")->game, Game::kQ3);
    EXPECT_EQ(FindPicker("Button1"), nullptr);
}

TEST(PickerStartTest, ChoicesAreTheGamesFilesInOrderOnlyWhenThereAreSeveral) {
    // Another game's files between and before them change neither order nor labels.
    const std::vector<FoundFile> found = {
        {Game::kQ3, ROOT "Users" SEP "p" SEP "Quake3" SEP "baseq3" SEP "q3config.cfg",
         Place::kUserFolder},
        {Game::kUT99, ROOT "ut" SEP "System" SEP "UnrealTournament.ini", Place::kDefaultFolder},
        {Game::kQ3, ROOT "GOG" SEP "Quake III" SEP "baseq3" SEP "q3config.cfg", Place::kGog},
        {Game::kQ3, ROOT "GOG" SEP "Quake III" SEP "defrag" SEP "q3config.cfg", Place::kModFolder},
        {Game::kUT2004, ROOT "Games" SEP "UT2004" SEP "System" SEP "UT2004.ini", Place::kRegistry},
        {Game::kUT2004, ROOT "Games" SEP "UT2004 ECE" SEP "System" SEP "UT2004.ini",
         Place::kRegistry},
    };
    // The Q3 files stand at positions 0, 2 and 3. Their places differ, so the labels need no
    // install folder; the mod's label carries the mod's name.
    EXPECT_EQ(PickerChoices(*FindPicker("Button4"), found),
              (std::vector<FoundChoice>{
                  {"Q3 · папка пользователя", found[0].path},
                  {"Q3 · GOG", found[2].path},
                  {"Q3 · мод defrag", found[3].path},
              }));
    // Two installs alike are told apart as the sidebar tells them.
    EXPECT_EQ(PickerChoices(*FindPicker("Button2"), found),
              (std::vector<FoundChoice>{
                  {"UT2004 · установка из реестра · UT2004", found[4].path},
                  {"UT2004 · установка из реестра · UT2004 ECE", found[5].path},
              }));
    // One file: the picker starts in its folder, there is nothing to choose.
    EXPECT_TRUE(PickerChoices(*FindPicker("Button3"), found).empty());
    // Two Q3 files are already enough for a choice, while an empty list of found files offers
    // none.
    EXPECT_EQ(PickerChoices(*FindPicker("Button4"), kFound).size(), 2u);
    EXPECT_TRUE(PickerChoices(*FindPicker("Button3"), {}).empty());
}

TEST(PickerStartTest, TorvixPickerStartsBesideTheFirstTorvixIniFound) {
    // Nothing found gives an empty start folder. Otherwise the first entry wins, whatever its
    // place, and the file name is cut off together with its separator.
    EXPECT_EQ(TorvixPickerStartFolder({}), "");
    EXPECT_EQ(TorvixPickerStartFolder(
                  {{ROOT "Torvix" SEP "torvix.ini", Place::kRegistry},
                   {ROOT "Program Files" SEP "Torvix 2" SEP "torvix.ini", Place::kDefaultFolder}}),
              ROOT "Torvix");
}

} // namespace
} // namespace quillmere::ui::common
