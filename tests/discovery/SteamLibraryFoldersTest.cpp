/*
 * Runs SteamLibraryFolders over small texts in Valve's KeyValues format and compares the returned
 * list of paths with the expected one. A table of named cases feeds one parameterized test,
 * covering accepted forms, entries to ignore and damaged input. A separate test builds oversized
 * inputs in loops and ties its expectations to the header's limits. Results are compared as
 * vectors, so order and repeats count as well as content.
 */
#include "discovery/SteamLibraryFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::discovery {
namespace {

using Paths = std::vector<std::string>;

struct VdfCase {
    // Becomes the suffix of the generated test's name, so GoogleTest needs it unique in the table
    // and free of spaces and punctuation.
    const char* name;
    // A std::string rather than a C string, so that a case can hold NUL bytes; BinaryJunk starts
    // with one and must pass its length, 10, or its text would be empty.
    std::string text;
    Paths expected;
};

class SteamLibraryFoldersTest : public ::testing::TestWithParam<VdfCase> {};

TEST_P(SteamLibraryFoldersTest, ListsTheLibrariesInFileOrder) {
    EXPECT_EQ(SteamLibraryFolders(GetParam().text), GetParam().expected);
}

// Escapes are undone twice, by C++ and then by the reader: D:\\\\SteamLibrary here is
// D:\\SteamLibrary in the input and D:\SteamLibrary in the result. In DamageEndsTheList the second
// closing brace ends the root block and the third matches nothing, so /b is not listed.
INSTANTIATE_TEST_SUITE_P(
    Forms, SteamLibraryFoldersTest,
    ::testing::Values(
        VdfCase{"NewerForm",
                "\"libraryfolders\"\n{\n\t\"contentstatsid\"\t\t\"-4\"\n\t\"0\"\n\t{\n"
                "\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n\t\t\"label\"\t\t\"\"\n"
                "\t\t\"apps\"\n\t\t{\n\t\t\t\"2200\"\t\t\"123\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n"
                "\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n\t}\n}\n",
                {"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}},
        VdfCase{"OlderFormWithEscapes",
                "\"LibraryFolders\"\r\n{\r\n\t\"TimeNextStatsReport\"\t\t\"1\"\r\n"
                "\t\"ContentStatsID\"\t\t\"2\"\r\n\t\"1\"\t\t\"D:\\\\SteamLibrary\"\r\n"
                "\t\"2\"\t\t\"E:\\\\Games \\\"Steam\\\"\"\r\n}\r\n",
                {"D:\\SteamLibrary", "E:\\Games \"Steam\""}},
        VdfCase{"CommentsConditionsAndBareWords",
                "// written by hand\nlibraryfolders { 0 { path /a [$LINUX] // here\n } "
                "1 { \"PATH\" \"/b\" } }",
                {"/a", "/b"}},
        VdfCase{"OnlyNumberedEntriesOfTheRootCount",
                "\"libraryfolders\" { \"contentstatsid\" \"/x\" \"0\" { \"label\" \"/y\" "
                "\"apps\" { \"path\" \"/z\" } } \"other\" { \"path\" \"/w\" } }"
                "\"config\" { \"1\" \"/v\" }",
                {}},
        VdfCase{"EachLibraryOnceAndNoEmptyPath",
                "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/a\" } "
                "\"2\" { \"path\" \"\" } \"3\" \"/c\" }",
                {"/a", "/c"}},
        VdfCase{"DamageEndsTheList",
                "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } } } \"1\" { \"path\" \"/b\" }",
                {"/a"}},
        VdfCase{"UnclosedQuoteAndBlock", "\"libraryfolders\" { \"0\" { \"path\" \"/a", {"/a"}},
        VdfCase{"BinaryJunk", std::string("\x00\xff{{}}\"\x01\"\x7f", 10), {}}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(SteamLibraryFoldersLimitsTest, HostileFilesAreCutAtTheLimits) {
    // Nesting far deeper than the limit ends the reading there, without recursion.
    std::string deep = "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { ";
    // These blocks are never closed, so the input also ends inside them; /a, read before the
    // descent, must survive.
    for (int i = 0; i < 100000; ++i)
        deep += "\"k\" { ";
    EXPECT_EQ(SteamLibraryFolders(deep), Paths{"/a"});

    // Many libraries: only the first kMaxSteamLibraries.
    std::string many = "\"libraryfolders\" {";
    for (int i = 0; i < 1000; ++i)
        many += " \"" + std::to_string(i) + "\" \"/l" + std::to_string(i) + "\"";
    const Paths libraries = SteamLibraryFolders(many + " }");
    // Must be an ASSERT, since back() on an empty vector is undefined. Numbering starts at 0, so
    // the last path kept ends in the limit minus one.
    ASSERT_EQ(libraries.size(), kMaxSteamLibraries);
    EXPECT_EQ(libraries.back(), "/l" + std::to_string(kMaxSteamLibraries - 1));

    // A path longer than the limit is left out, the next one kept.
    const std::string longPath(kMaxKeyValuesString + 1, 'x');
    // With its leading slash the first value is two characters over the limit.
    EXPECT_EQ(
        SteamLibraryFolders("\"libraryfolders\" { \"0\" \"/" + longPath + "\" \"1\" \"/short\" }"),
        Paths{"/short"});
}

} // namespace
} // namespace quillmere::discovery
