#include "discovery/LutrisGameConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmere::discovery {
namespace {

struct YamlCase {
    const char* name;
    std::string text;
    std::optional<std::string> expected;
};

class LutrisGamePrefixTest : public ::testing::TestWithParam<YamlCase> {};

TEST_P(LutrisGamePrefixTest, ReadsTheGameBlocksPrefix) {
    EXPECT_EQ(LutrisGamePrefix(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LutrisGamePrefixTest,
    ::testing::Values(
        // As Lutris writes a game installed by a script: keys in order, two-space indent.
        YamlCase{"AsLutrisWritesIt",
                 "game:\n  arch: win64\n  exe: /home/u/Wine/ut2004/drive_c/UT2004/System/"
                 "UT2004.exe\n  prefix: /home/u/Wine/ut2004\nsystem: {}\nwine:\n  version: "
                 "lutris-7.2\n",
                 "/home/u/Wine/ut2004"},
        YamlCase{"WindowsLineEndsAndComments",
                 "# mine\r\ngame:  # the game\r\n    prefix: /mnt/b/ut  # moved\r\n", "/mnt/b/ut"},
        YamlCase{"SingleQuoted", "game:\n  prefix: '/g/it''s here'\n", "/g/it's here"},
        // Names outside ASCII, as a writer that escapes them gives them.
        YamlCase{"DoubleQuotedWithEscapes",
                 "game:\n  prefix: \"/g/\\xE9t\\u00E9 \\\"x\\\"\\\\\\/\\U0001F600\"\n",
                 "/g/\xC3\xA9t\xC3\xA9 \"x\"\\/\xF0\x9F\x98\x80"},
        // A long value folded over lines: a break is a space, a blank line a line break, an
        // escaped break nothing.
        YamlCase{"PlainFolded", "game:\n  prefix: /g/My\n    Games\n  exe: x\n", "/g/My Games"},
        YamlCase{"DoubleQuotedFoldedAndJoined",
                 "game:\n  prefix: \"/g/My  \n    Long\\\n    \\ Games\"\n", "/g/My Long Games"},
        YamlCase{"SingleQuotedBlankLine", "game:\n  prefix: '/a\n\n    b'\n", "/a\nb"},
        // Only the game block's own key: not a nested one, not another block's.
        YamlCase{"OnlyTheGameBlocksKey",
                 "wine:\n  prefix: /w\ngame:\n  args:\n    prefix: /nested\n  exe: e\n"
                 "system:\n  prefix: /s\n",
                 std::nullopt},
        YamlCase{"GameBlockAfterOthers",
                 "system:\n  env: {}\ngame:\n  working_dir: /x\n  prefix: /p\n", "/p"},
        YamlCase{"NoValue", "game:\n  prefix:\n  exe: x\n", std::nullopt},
        YamlCase{"EmptyQuoted", "game:\n  prefix: ''\n", std::nullopt},
        YamlCase{"BlockScalar", "game:\n  prefix: |\n    /p\n", std::nullopt},
        // The same mapping in flow style means the same to YAML, and so to PyYAML and Lutris.
        YamlCase{"FlowMapping", "game: {prefix: /p}\n", "/p"},
        YamlCase{"FlowCollectionValue", "game:\n  prefix: [/p]\n", std::nullopt},
        YamlCase{"Alias", "a: &x /p\ngame:\n  prefix: *x\n", std::nullopt},
        YamlCase{"RootIsNoMapping", "- game:\n    prefix: /p\n", std::nullopt},
        YamlCase{"UnknownEscape", "game:\n  prefix: \"/p\\q\"\n", std::nullopt},
        YamlCase{"SurrogateEscape", "game:\n  prefix: \"/p\\uD800\"\n", std::nullopt},
        YamlCase{"UnclosedQuote", "game:\n  prefix: \"/p\n  exe: x\n", std::nullopt},
        YamlCase{"TextAfterTheQuote", "game:\n  prefix: '/p' /q\n", std::nullopt},
        YamlCase{"BinaryJunk", std::string("game:\n  prefix: \"\x00\xff\\", 18), std::nullopt}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(LutrisGamePrefixLimitsTest, LongValuesAreNotTaken) {
    const std::string longest(kMaxLutrisValue - 1, 'a');
    EXPECT_EQ(LutrisGamePrefix("game:\n  prefix: /" + longest + "\n"), "/" + longest);
    EXPECT_EQ(LutrisGamePrefix("game:\n  prefix: /" + longest + "a\n"), std::nullopt);
    EXPECT_EQ(LutrisGamePrefix("game:\n  prefix: \"/" + longest + "a\"\n"), std::nullopt);
    // Folded over a great many lines, still cut at the limit.
    std::string folded = "game:\n  prefix: /a\n";
    for (int i = 0; i < 10000; ++i)
        folded += "    b\n";
    EXPECT_EQ(LutrisGamePrefix(folded), std::nullopt);
}

} // namespace
} // namespace quillmere::discovery
