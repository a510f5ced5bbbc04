// The rewrite of torvix.ini on Windows: ReplaceFileW keeps what Windows keeps of a file (its
// attributes), a file held open for writing (Torvix running) is left alone with code 32, and paths
// in any script work.

#include "conversion/FileRewrite.h"

#include "conversion/EInOutError.h"
#include "conversion/platform/win32/WidePath.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {
namespace {

using testing::ExpectThrowMessage;
using testing::ReadWholeFile;
using testing::TempFolder;

std::set<std::wstring> NamesIn(const std::string& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(WidePath(folder)))
        names.insert(entry.path().filename().wstring());
    return names;
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(WidePath(path).c_str());
}

TEST(FileRewriteWin32, ReplacesTheFileKeepingItsAttributesWhateverTheScriptOfItsPath) {
    for (const char* name : {"Torvix/torvix.ini", "Игры/Торвикс/torvix.ini"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string path = folder.Write(name, "[Address]\r\n");
        folder.Write(std::string(name) + ".bak", "an older backup");
        const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
        ASSERT_TRUE(SetFileAttributesW(WidePath(path).c_str(), kept));

        FileRewrite file(path);
        EXPECT_EQ(file.Bytes(), "[Address]\r\n");
        file.Replace("[Address]\r\n10.0.0.5:778,u4=1,,,,\r\n");

        EXPECT_EQ(ReadWholeFile(path), "[Address]\r\n10.0.0.5:778,u4=1,,,,\r\n");
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "[Address]\r\n");
        EXPECT_EQ(Attributes(path) & kept, kept) << "the attributes stay";
        const std::string inner = path.substr(0, path.rfind('/'));
        EXPECT_EQ(NamesIn(inner), (std::set<std::wstring>{L"torvix.ini", L"torvix.ini.bak"}))
            << "no temporary file is left";
    }
}

// While the file is read and until it is replaced, nobody else can open it for writing: the
// reader shares it with readers only.
TEST(FileRewriteWin32, AFileHeldOpenForWritingIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    {
        // Torvix running: open for writing, shared with readers only.
        testing::ExclusiveLock torvix(path);
        const auto error =
            ExpectThrowMessage([&] { FileRewrite(path).Replace("new"); }, "I/O error 32");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), 32);
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    std::set<std::wstring> names = NamesIn(folder.Path());
    names.erase(L"torvix.ini.bak");
    EXPECT_EQ(names, std::set<std::wstring>{L"torvix.ini"}) << "no temporary file is left";
}

TEST(FileRewriteWin32, RefusesWhatItMayNotOrCannotReplace) {
    TempFolder folder;
    const std::string readOnly = folder.Write("read-only.ini", "old");
    ASSERT_TRUE(SetFileAttributesW(WidePath(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {readOnly, "File access denied"},
        {folder.MakeFolder("folder.ini"), "File access denied"},
        {folder.Path() + "/missing.ini", "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectThrowMessage([&] { FileRewrite(c.path).Replace("new"); }, c.message);
    }
    EXPECT_EQ(ReadWholeFile(readOnly), "old");
    SetFileAttributesW(WidePath(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::wstring>{L"read-only.ini", L"folder.ini"}))
        << "a missing file is never created";
}

} // namespace
} // namespace quillmere::conversion
