/*
 * Checks two path helpers on plain text, without touching the disk. One cuts a path after its last
 * separator; the other turns a file or folder path into a folder ending in one separator. Each
 * platform has its own tables, because Windows also ends a folder at a colon while elsewhere only
 * the slash counts.
 */
#include "ui/common/PathText.h"

#include <gtest/gtest.h>

using quillmere::ui::common::FolderOf;
using quillmere::ui::common::GameFolderText;

namespace {

// The expected folder is the start of the path up to and including the last separator, or empty
// when there is none.
struct FolderCase {
    const char* name;
    std::u16string_view path;
    std::u16string_view folder;
};

#ifdef _WIN32
// Whichever of backslash and colon comes last ends the folder: in C:\Games\file:stream the colon
// does, in \\server\share:x\q3config.cfg the backslash after x.
const FolderCase kFolders[] = {
    {"file in a folder", u"C:\\Games\\UT2004\\System\\UT2004.ini", u"C:\\Games\\UT2004\\System\\"},
    {"file in the root", u"C:\\UT2004.ini", u"C:\\"},
    {"drive-relative name ends at the colon", u"C:UT2004.ini", u"C:"},
    {"backslash after the colon", u"\\\\server\\share:x\\q3config.cfg", u"\\\\server\\share:x\\"},
    {"colon after the last backslash", u"C:\\Games\\file:stream", u"C:\\Games\\file:"},
    {"ends in a separator", u"C:\\Games\\", u"C:\\Games\\"},
    {"no separator", u"UT2004.ini", u""},
    {"empty", u"", u""},
    {"Cyrillic and Japanese kept", u"D:\\Игры\\ゲーム\\UT2004.ini", u"D:\\Игры\\ゲーム\\"},
};
#else
const FolderCase kFolders[] = {
    {"file in a folder", u"/games/ut/System/UT2004.ini", u"/games/ut/System/"},
    {"file in the root", u"/UT2004.ini", u"/"},
    {"a colon is a letter here", u"/games/a:b/UT2004.ini", u"/games/a:b/"},
    {"ends in a separator", u"/games/", u"/games/"},
    {"no separator", u"UT2004.ini", u""},
    {"empty", u"", u""},
    {"spaces and Cyrillic kept", u"/home/игрок/My Games/q3config.cfg", u"/home/игрок/My Games/"},
};
#endif

// The flag is needed because the text cannot tell: a path ending in System may name a file or a
// folder. When false, the last part is cut off; when true, it is kept.
struct GameFolderCase {
    const char* name;
    std::u16string_view path;
    bool isFolder;
    std::u16string_view text;
};

#ifdef _WIN32
const GameFolderCase kGameFolders[] = {
    {"file gives its folder", u"C:\\Games\\UT\\System\\UT2004.ini", false,
     u"C:\\Games\\UT\\System\\"},
    {"folder gets a trailing separator", u"C:\\Games\\UT\\System", true,
     u"C:\\Games\\UT\\System\\"},
    {"folder keeps its one separator", u"C:\\Games\\UT\\System\\", true,
     u"C:\\Games\\UT\\System\\"},
    {"root folder", u"C:\\", true, u"C:\\"},
};
#else
// The root already ends in its separator, so adding one without looking would turn "/" into "//".
const GameFolderCase kGameFolders[] = {
    {"file gives its folder", u"/games/ut/System/UT2004.ini", false, u"/games/ut/System/"},
    {"folder gets a trailing separator", u"/games/ut/System", true, u"/games/ut/System/"},
    {"folder keeps its one separator", u"/games/ut/System/", true, u"/games/ut/System/"},
    {"root folder", u"/", true, u"/"},
};
#endif

} // namespace

TEST(PathTextTest, FolderOfEndsAtTheLastSeparator) {
    for (const FolderCase& c : kFolders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

TEST(PathTextTest, GameFolderTextEndsInOneSeparator) {
    for (const GameFolderCase& c : kGameFolders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFolderText(c.path, c.isFolder), c.text);
    }
}
