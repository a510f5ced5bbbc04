// What the command line makes of the found files: the --find listing as a terminal shows it, and
// the runs of --all.

#include "cli/GameSearch.h"
#include "cli/TerminalText.h"

#include <gtest/gtest.h>

namespace {

using quillmere::cli::ForTerminal;
using quillmere::cli::FoundFilesText;
using quillmere::cli::RunsOfAll;
using quillmere::cli::Sources;
using quillmere::discovery::FoundFile;
using quillmere::discovery::Game;
using quillmere::discovery::Place;

#ifdef _WIN32
constexpr bool kStrayC1Masked = false; // letters of the console's code page there
#else
// Away from Windows a lone byte such as 9B is expected to show as "?", since a terminal may take
// it for the C1 control that starts a control sequence.
constexpr bool kStrayC1Masked = true;
#endif

TEST(TerminalText, ControlCharactersShowAsQuestionMarks) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"printable ASCII stays", "C:\\Games\\UT2004 ~!", "C:\\Games\\UT2004 ~!"},
        {"C0 controls and DEL", std::string("a\x1B[2J\x07\x7F\x01", 8) + '\0' + "b", "a?[2J????b"},
        {"C1 in UTF-8, one mark each",
         "x\xC2\x9B"
         "2J\xC2\x85\xC2\x80y",
         "x?2J??y"},
        {"characters whose bytes look alike stay", "\xC2\xA0\xD0\x9B\xE2\x80\x9B",
         "\xC2\xA0\xD0\x9B\xE2\x80\x9B"},
        {"a Latin-1 letter and a lone lead byte stay", "\xE9\xC2", "\xE9\xC2"},
        {"an overlong C1 is no character: its bytes stand alone", "\xC0\x80",
         kStrayC1Masked ? "\xC0?" : "\xC0\x80"},
        {"a stray C1 byte",
         "b\x9B"
         "2J",
         kStrayC1Masked ? "b?2J"
                        : "b\x9B"
                          "2J"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForTerminal(c.bytes), c.shown) << c.what;
}

TEST(GameSearch, FindListingIsRawIntoPipesAndMaskedOnTerminals) {
    const std::vector<FoundFile> found = {
        {Game::kUT2004, "/h/\x1B]0;x\x07/UT2004.ini", Place::kNativePort},
        {Game::kQ3,
         "/h/\xC2\x9B"
         "31m/q3config.cfg",
         Place::kModFolder},
    };
    // Without a terminal the path goes out byte for byte, so a program reading the pipe gets a
    // name it can open.
    EXPECT_EQ(FoundFilesText(found, false), "UT2004\t/h/\x1B]0;x\x07/UT2004.ini\tnative port\n"
                                            "Q3\t/h/\xC2\x9B"
                                            "31m/q3config.cfg\tmod folder\n");
    EXPECT_EQ(FoundFilesText(found, true), "UT2004\t/h/?]0;x?/UT2004.ini\tnative port\n"
                                           "Q3\t/h/?31m/q3config.cfg\tmod folder\n");
}

TEST(GameSearch, TorvixLinesSayWhereEachFileWasFound) {
    // The second entry gives no prefix, and its line then ends with the place alone.
    const std::vector<quillmere::discovery::FoundTorvixIni> found = {
        {"/p/drive_c/Torvix/torvix.ini", Place::kRegistry, quillmere::discovery::Prefix::kWine,
         "/p"},
        {"/q/drive_c/Program Files/Torvix\x1B[2J/torvix.ini", Place::kDefaultFolder},
    };
    EXPECT_EQ(quillmere::cli::FoundTorvixText(found, false),
              "torvix\t/p/drive_c/Torvix/torvix.ini\tuninstall entry in Wine prefix /p\n"
              "torvix\t/q/drive_c/Program Files/Torvix\x1B[2J/torvix.ini\tProgram Files\n");
    EXPECT_EQ(quillmere::cli::FoundTorvixText(found, true),
              "torvix\t/p/drive_c/Torvix/torvix.ini\tuninstall entry in Wine prefix /p\n"
              "torvix\t/q/drive_c/Program Files/Torvix?[2J/torvix.ini\tProgram Files\n");
}

TEST(GameSearch, AllReadsEachFoundFileInGameOrderUnlessTheGameWasNamed) {
    const std::vector<FoundFile> found = {
        {Game::kQ3, "q3-a", Place::kSteamLibrary}, {Game::kUT2004, "u4-a", Place::kRegistry},
        {Game::kUT99, "ut-a", Place::kGog},        {Game::kUT2004, "u4-b", Place::kDefaultFolder},
        {Game::kQ3, "q3-b", Place::kModFolder},
    };
    // A run's three fields are UT2004, UT99 and Q3, with one filled per found file. Runs follow
    // that order of games, and within a game the order found, so u4-a and u4-b come before q3-a
    // although q3-a was found first.
    EXPECT_EQ(RunsOfAll(found, {}), (std::vector<Sources>{{"u4-a", "", ""},
                                                          {"u4-b", "", ""},
                                                          {"", "ut-a", ""},
                                                          {"", "", "q3-a"},
                                                          {"", "", "q3-b"}}));
    // A source has three states: "mine" replaces u4-a and u4-b with one run, the empty string
    // drops ut-a without a run, and nullopt leaves q3-a and q3-b in place.
    EXPECT_EQ(RunsOfAll(found, {std::string("mine"), std::string(), std::nullopt}),
              (std::vector<Sources>{{"mine", "", ""}, {"", "", "q3-a"}, {"", "", "q3-b"}}))
        << "a named game replaces what was found, and an empty name reads nothing for it";
    // Nothing found and nothing named gives no runs, not one run with three empty fields.
    EXPECT_EQ(RunsOfAll({}, {}), std::vector<Sources>{});
}

} // namespace
