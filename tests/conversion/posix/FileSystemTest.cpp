#include "conversion/FileSystem.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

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
    folder.MakeFolder("ut2004.Ini");
    EXPECT_EQ(GameFilePath(folder.Path(), "ut2004.ini"), folder.Path() + "/UT2004.INI")
        << "the first regular file in byte order";

    folder.Write("ut2004.ini", "");
    EXPECT_EQ(GameFilePath(folder.Path(), "ut2004.ini"), folder.Path() + "/ut2004.ini")
        << "the exact name wins";

    EXPECT_FALSE(IsExistingFile(GameFilePath(folder.Path(), "UnrealTournament.ini")));
    EXPECT_FALSE(IsExistingFile(GameFilePath(folder.Path() + "/missing", "ut2004.ini")));
}

TEST(GameFilePath, TakesAFieldThatNamesTheGameFileItself) {
    testing::TempFolder folder;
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

    const struct {
        std::string field;
        std::string path;
        const char* why;
    } cases[] = {
        {upper, upper, "the file itself"},
        {mixed, mixed, "in any letter case"},
        {link, link, "a link to a file"},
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

} // namespace
} // namespace quillmere::conversion
