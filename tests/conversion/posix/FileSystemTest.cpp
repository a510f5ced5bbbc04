/*
 * Checks, against real files in a temporary folder, which paths count as an existing file and how
 * a folder or file path typed into a field becomes the path of a game file. The two functions are
 * tied together: a lookup that finds nothing still returns a path, and IsExistingFile is what
 * turns that path down. Each test builds its own folder tree, so none depends on another. The last
 * test runs its lookup in a forked child and gets the answer back through a pipe, because it may
 * have to give up root for good.
 */
#include "conversion/FileSystem.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillmere::conversion {
namespace {

namespace fs = std::filesystem;

TEST(IsExistingFile, IsTrueForRegularFilesOnly) {
    testing::TempFolder folder;
    const std::string file = folder.Write("UT2004.ini", "x");
    const std::string sub = folder.MakeFolder("System");
    const std::string fifo = folder.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(file, folder.Path() + "/link");
    fs::create_symlink(folder.Path() + "/nowhere", folder.Path() + "/dangling");
    // The link names itself, so resolving it fails with an error instead of ending at a missing
    // target as the dangling one does.
    fs::create_symlink(folder.Path() + "/loop", folder.Path() + "/loop");

    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_TRUE(IsExistingFile(folder.Path() + "/link")) << "links are followed";
    EXPECT_FALSE(IsExistingFile(sub));
    EXPECT_FALSE(IsExistingFile(fifo)) << "a FIFO would block the run";
    EXPECT_FALSE(IsExistingFile("/dev/zero")) << "a device would never end it";
    EXPECT_FALSE(IsExistingFile(folder.Path() + "/dangling"));
    EXPECT_FALSE(IsExistingFile(folder.Path() + "/loop"));
    EXPECT_FALSE(IsExistingFile(folder.Path() + "/missing.ini"));
    EXPECT_FALSE(IsExistingFile(""));
}

TEST(GameFilePath, JoinsTheNameToTheFolderTextUnchanged) {
    testing::TempFolder folder;
    folder.Write("ut2004.ini", "");
    EXPECT_EQ(GameFilePath(folder.Path(), "ut2004.ini"), folder.Path() + "/ut2004.ini");
    EXPECT_EQ(GameFilePath(folder.Path() + "/", "ut2004.ini"), folder.Path() + "//ut2004.ini")
        << "a trailing separator is kept; the file system accepts the doubled one";
    EXPECT_EQ(GameFilePath("", "ut2004.ini"), "") << "an empty field names no folder";
}

TEST(GameFilePath, FindsTheGameFileIgnoringLetterCase) {
    testing::TempFolder folder;
    folder.Write("UT2004.INI", "");
    folder.Write("Ut2004.ini", "");
    // This folder matches when case is ignored, yet must not be chosen because it is no regular
    // file.
    folder.MakeFolder("ut2004.Ini");
    // 'T' (0x54) sorts before 't' (0x74), so UT2004.INI comes ahead of Ut2004.ini.
    EXPECT_EQ(GameFilePath(folder.Path(), "ut2004.ini"), folder.Path() + "/UT2004.INI")
        << "the first regular file in byte order";

    // In byte order this name comes last, since 'u' follows 'U', so it can only win by being
    // preferred as the exact match.
    folder.Write("ut2004.ini", "");
    EXPECT_EQ(GameFilePath(folder.Path(), "ut2004.ini"), folder.Path() + "/ut2004.ini")
        << "the exact name wins";

    EXPECT_FALSE(IsExistingFile(GameFilePath(folder.Path(), "UnrealTournament.ini")));
    EXPECT_FALSE(IsExistingFile(GameFilePath(folder.Path() + "/missing", "ut2004.ini")));
}

TEST(GameFilePath, TakesAFieldThatNamesTheGameFileItself) {
    testing::TempFolder folder;
    // Each candidate gets a folder of its own, so a lookup that ignores case cannot pick up a
    // neighbour.
    const std::string upper = folder.Write("a/UT2004.ini", "");
    const std::string mixed = folder.Write("b/ut2004.INI", "");
    const std::string other = folder.Write("c/other.ini", "");
    const std::string backup = folder.Write("d/UT2004.ini.bak", "");
    const std::string named = folder.MakeFolder("e/UT2004.ini");
    const std::string inside = folder.Write("e/UT2004.ini/UT2004.ini", "");
    fs::create_symlink(upper, folder.Path() + "/f-UT2004.ini");
    const std::string link = folder.MakeFolder("g") + "/UT2004.ini";
    fs::create_symlink(upper, link);
    const std::string fifo = folder.MakeFolder("h") + "/UT2004.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string lower = folder.Write("i/ut2004.ini", "");
    const std::string oddCase = folder.Write("j/Ut2004.Ini", "");

    // Where the field is not accepted as the game file, the expected path treats it as a folder:
    // the field, a slash and ut2004.ini.
    const struct {
        std::string field;
        std::string path;
        const char* why;
    } cases[] = {
        {upper, upper, "the file itself"},
        {mixed, mixed, "in any letter case"},
        {link, link, "a link to a file"},
        {folder.Path() + "/i/UT2004.ini", lower, "named in the game's spelling, stored lower"},
        {folder.Path() + "/j/UT2004.INI", oddCase, "named and stored in two other cases"},
        {named, inside, "a folder of that name is a folder"},
        {other, other + "/ut2004.ini", "another file is no game file"},
        {backup, backup + "/ut2004.ini", "nor is a longer name"},
        {folder.Path() + "/f-UT2004.ini", folder.Path() + "/f-UT2004.ini/ut2004.ini",
         "the whole last name must match"},
        {fifo, fifo + "/ut2004.ini", "a FIFO would block the run"},
        {folder.Path() + "/missing/UT2004.ini", folder.Path() + "/missing/UT2004.ini/ut2004.ini",
         "nothing there"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameFilePath(c.field, "ut2004.ini"), c.path) << c.why;
}

TEST(GameFilePath, FindsTheGamesOwnSpellingInAFolderThatCannotBeListed) {
    // Entered but not listed (mode 0311): root may list anything, so the lookup runs in a child
    // process that, as root, first becomes nobody.
    testing::TempFolder folder;
    const std::string system = folder.MakeFolder("System");
    folder.Write("System/UT2004.ini", "");
    folder.Write("System/UnrealTournament.ini", "");
    ::chmod(folder.Path().c_str(), 0755);
    // Without the read bit the names cannot be listed, but the execute bit still lets a file be
    // reached by its known name.
    ASSERT_EQ(::chmod(system.c_str(), 0311), 0);

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        // The group is changed first, because once the user is no longer root the process may not
        // change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        if (DIR* dir = ::opendir(system.c_str())) { // the fixture shows nothing
            ::closedir(dir);
            ::_exit(3);
        }
        // The folder holds no ut2004.ini and cannot be searched for other spellings, so the first
        // call depends on its third argument; the second asks for the stored spelling directly.
        const std::string found = GameFilePath(system, "ut2004.ini", "UT2004.ini") + "\n" +
                                  GameFilePath(system, "UnrealTournament.ini") + "\n";
        (void)!::write(channel[1], found.data(), found.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string found;
    char buffer[4096];
    // The loop ends when read returns 0, which needs every write end closed, the parent's own copy
    // included.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(system.c_str(), 0755);
    // The exit code means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: cannot become nobody; 3: the folder can be listed";
    EXPECT_EQ(found, system + "/UT2004.ini\n" + system + "/UnrealTournament.ini\n");
}

} // namespace
} // namespace quillmere::conversion
