/*
 * Exercises Windows path handling against real files: which names count as an existing file, and
 * how a folder and a file name are joined. Each test makes its own TempFolder, writes what it
 * needs below it and then asks about paths built from it. Joined paths are passed on to
 * IsExistingFile, and a path with the long-path prefix is also read through AddQ3Favorites.
 */
#include "conversion/FileSystem.h"
#include "conversion/Q3Favorites.h"

#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

struct PathCase {
    const char* what;
    std::string path; // below the fixture folder, or absolute when it starts with "\\" or "C:"
    bool exists;
};

TEST(IsExistingFile, IsTrueForFilesOnlyAndNeverMatchesAPattern) {
    testing::TempFolder folder;
    folder.Write("System\\UT2004.ini", "x");
    folder.Write("System\\Other.ini", "x");
    // This folder bears an .ini name, so only its being a folder can make the answer false. It
    // also gives "*.ini" three matches here, while "UT2004*" has one; both patterns must be
    // refused.
    folder.MakeFolder("System\\Saves.ini");
    const std::string system = folder.Path() + "\\System\\";

    const PathCase cases[] = {
        {"a file", system + "UT2004.ini", true},
        {"a file in another letter case", system + "ut2004.INI", true},
        {"a file with forward slashes", folder.Path() + "/System/UT2004.ini", true},
        {"a folder", system + "Saves.ini", false},
        {"a folder with its separator", system, false},
        {"nothing there", system + "missing.ini", false},
        {"below a missing folder", folder.Path() + "\\nowhere\\UT2004.ini", false},
        {"the empty path", "", false},
        {"a star", system + "*.ini", false},
        {"a star matching one file only", system + "UT2004*", false},
        {"a question mark", system + "UT2004.in?", false},
        {"a DOS wildcard", system + "UT2004<", false},
        {"the NUL device", "NUL", false},
        {"the NUL device in a folder", system + "nul", false},
        {"the console", "CON", false},
        {"a serial port", "COM1", false},
        {"a device with an extension", system + "com1.ini", false},
        {"the device namespace", "\\\\.\\NUL", false},
        {"the console with a colon", "CON:", false},
        {"the NUL device with a colon", "NUL:", false},
        {"an auxiliary device with a colon", "aux:", false},
        {"a serial port with a colon", "COM1:", false},
        {"a device with a colon in a folder", system + "nul:", false},
        {"a device after a drive", "C:NUL", false},
        {"the long-path prefix", "\\\\?\\" + system + "UT2004.ini", true},
        {"the long-path prefix and a wildcard", "\\\\?\\" + system + "UT2004.in?", false},
        {"the long-path prefix alone", "\\\\?\\", false},
    };
    // EXPECT_EQ lets the loop go on after a failed row, so one run shows each path that is
    // answered wrongly.
    for (const PathCase& c : cases)
        EXPECT_EQ(IsExistingFile(c.path), c.exists) << c.what << ": " << c.path;
}

TEST(IsExistingFile, AFileNamedWithTheLongPathPrefixIsRead) {
    testing::TempFolder folder;
    // The returned path gets the prefix put before it below. Windows does not normalise such a
    // path, so it has to be a full one.
    const std::string q3 = folder.Write("q3config.cfg", "seta server1 \"10.0.0.8:27960\"\r\n");
    StringOutputList list;
    AddQ3Favorites("\\\\?\\" + q3, list);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{"10.0.0.8:27960,q3=1,,,,"});
}

TEST(GameFilePath, JoinsWithABackslashAndLeavesLetterCaseToTheFileSystem) {
    testing::TempFolder folder;
    const std::string system = folder.MakeFolder("System");
    folder.Write("System\\UT2004.ini", "x");

    // These three compare strings only; no such folder has to exist on C:.
    EXPECT_EQ(GameFilePath("C:\\UT2004\\System", "ut2004.ini"), "C:\\UT2004\\System\\ut2004.ini");
    EXPECT_EQ(GameFilePath("C:\\UT2004\\System\\", "ut2004.ini"),
              "C:\\UT2004\\System\\\\ut2004.ini")
        << "the picker's trailing backslash stays";
    EXPECT_EQ(GameFilePath("", "ut2004.ini"), "") << "an empty field names no folder";

    EXPECT_TRUE(IsExistingFile(GameFilePath(system, "ut2004.ini")));
    // Here the joined path holds two backslashes in a row, and the file must still be found.
    EXPECT_TRUE(IsExistingFile(GameFilePath(system + "\\", "ut2004.ini")));
    EXPECT_FALSE(IsExistingFile(GameFilePath(system, "UnrealTournament.ini")));
}

} // namespace
} // namespace quillmere::conversion
