// The notes for sources named on the command line that give nothing, on real folders and files.

#include "cli/MissingInputNotes.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

TEST(MissingInputNotes, DevicesAndLinksAreWhatTheyNameOrLeadTo) {
    TempFolder folder;
    const std::string empty = folder.MakeFolder("empty");
#ifdef _WIN32
    // Devices are found in every folder, and are neither a folder nor a file to read.
    EXPECT_EQ(MissingInputNotes("NUL", "", empty + "\\con.cfg"),
              (Notes{"NUL: not a folder.", empty + "\\con.cfg: not a file."}));
#else
    const std::string toEmpty = folder.Path() + "/to-empty";
    const std::string toNothing = folder.Path() + "/to-nothing";
    ASSERT_EQ(::symlink(empty.c_str(), toEmpty.c_str()), 0);
    ASSERT_EQ(::symlink((folder.Path() + "/missing").c_str(), toNothing.c_str()), 0);
    EXPECT_EQ(MissingInputNotes(toEmpty, toNothing, "/dev/null"),
              (Notes{toEmpty + ": no UT2004.ini in this folder.", toNothing + ": no such folder.",
                     "/dev/null: not a file."}))
        << "a link counts as what it leads to";
    EXPECT_EQ(MissingInputNotes("", "", toEmpty), Notes{toEmpty + ": not a file."});
#endif
}

#ifndef _WIN32
// The notes as user nobody gets them, in a child process that, as root, first becomes nobody: root
// may enter and list any folder. Each note is followed by a line feed; "cannot become nobody" when
// the child could not.
std::string NotesAsNobody(const std::string& ut2004, const std::string& ut99,
                          const std::string& q3) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            text = "cannot become nobody";
        else
            for (const std::string& note : MissingInputNotes(ut2004, ut99, q3))
                text += note + "\n";
        (void)!::write(channel[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return text;
}

TEST(MissingInputNotes, SayOnlyWhatIsKnownBehindFoldersThatMayNotBeEnteredOrListed) {
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    // Owned by root: "locked" may not be entered by others at all, "unentered" may be listed but
    // not entered, "unlisted" may be entered but not listed, and holds the game's files in other
    // letter cases, which the conversion would only find by listing it.
    const std::string locked = folder.MakeFolder("locked");
    const std::string lockedSystem = folder.MakeFolder("locked/System");
    folder.Write("locked/System/UT2004.ini", "");
    folder.Write("locked/System/UnrealTournament.ini", "");
    const std::string lockedQ3 = folder.Write("locked/q3config.cfg", "");
    const std::string unentered = folder.MakeFolder("unentered");
    const std::string unlisted = folder.MakeFolder("unlisted");
    folder.Write("unlisted/ut2004.INI", "");
    folder.Write("unlisted/unrealtournament.INI", "");
    const std::string open = folder.MakeFolder("open");
    const std::string missing = open + "/missing";
    ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(unentered.c_str(), 0744), 0);
    ASSERT_EQ(::chmod(unlisted.c_str(), 0711), 0);

    const std::string denied = ": cannot be opened: access denied.\n";
    EXPECT_EQ(NotesAsNobody(lockedSystem, lockedSystem + "/UnrealTournament.ini", lockedQ3),
              lockedSystem + denied + lockedSystem + "/UnrealTournament.ini" + denied + lockedQ3 +
                  denied)
        << "a folder on the way may not be entered: nothing is known behind it";
    EXPECT_EQ(NotesAsNobody(unentered, unlisted, unentered + "/q3config.cfg"),
              unentered + denied + unlisted + ": cannot be listed.\n" + unentered +
                  "/q3config.cfg" + denied);
    EXPECT_EQ(NotesAsNobody(open, missing, missing + "/q3config.cfg"),
              open + ": no UT2004.ini in this folder.\n" + missing + ": no such folder.\n" +
                  missing + "/q3config.cfg: no such file.\n")
        << "where everything may be seen, what is missing is said as before";
    ::chmod(locked.c_str(), 0755);
    ::chmod(unentered.c_str(), 0755);
    ::chmod(unlisted.c_str(), 0755);
}
#endif

} // namespace
