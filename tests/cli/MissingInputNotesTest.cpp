// The notes for sources named on the command line that give nothing, on real folders and files.

#include "cli/MissingInputNotes.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using quillmere::cli::MissingInputNotes;
using quillmere::testing::TempFolder;
using Notes = std::vector<std::string>;

TEST(MissingInputNotes, NoneForWhatWillBeReadOrIsNotNamed) {
    TempFolder folder;
    const std::string ut2004 = folder.MakeFolder("ut2004");
    folder.Write("ut2004/UT2004.ini", "");
    const std::string ut99 = folder.MakeFolder("ut99");
    const std::string ut99File = folder.Write("ut99/UnrealTournament.ini", "");
    const std::string q3 = folder.Write("q3config.cfg", "");
    EXPECT_EQ(MissingInputNotes("", "", ""), Notes{});
    EXPECT_EQ(MissingInputNotes(ut2004, ut99, q3), Notes{});
    EXPECT_EQ(MissingInputNotes(ut2004 + "/UT2004.ini", ut99File, q3), Notes{})
        << "the game's file itself";
}

TEST(MissingInputNotes, OneNotePerSourceInTheOrderOfTheGames) {
    TempFolder folder;
    const std::string empty = folder.MakeFolder("empty");
    const std::string file = folder.Write("file.cfg", "");
    const std::string missing = folder.Path() + "/missing";
    EXPECT_EQ(
        MissingInputNotes(missing, empty, empty),
        (Notes{missing + ": no such folder.", empty + ": no UnrealTournament.ini in this folder.",
               empty + ": not a file."}));
    EXPECT_EQ(MissingInputNotes(empty, file, missing),
              (Notes{empty + ": no UT2004.ini in this folder.", file + ": not a folder.",
                     missing + ": no such file."}));
}

} // namespace
