#include "conversion/IniReader.h"

#include "conversion/fuzz/IniSection.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quillmere::conversion {
namespace {

// The reader's rules, seen through the section the fuzz targets keep of what ForEachKeyInSection
// visits: a map whose first occurrence of a key wins.
using fuzz::IniSection;

IniSection SectionOf(std::string text, std::string_view name) {
    auto scanner = LineScanner::FromText(std::move(text));
    return IniSection::Parse(scanner, name);
}

TEST(IniSection, ReadsValuesTheWayTheProfileServiceDoes) {
    const auto section = SectionOf("[Other]\n"
                                   "Key=other section\n"
                                   "[ubrowser.ubrowserfavoritesfact]  \n"
                                   "  Plain = spaced value \t\n"
                                   "Double=\"quoted \"\n"
                                   "Single='x'\n"
                                   "Half=\"open\n"
                                   "Mixed=\"a'\n"
                                   "; Comment=no\n"
                                   "no equals sign\n"
                                   "Plain=second wins nothing\n"
                                   "Empty=\n"
                                   "[Next]\n"
                                   "After=no\n"
                                   "[UBrowser.UBrowserFavoritesFact]\n"
                                   "Again=second section is not read\n",
                                   "UBrowser.UBrowserFavoritesFact");
    ASSERT_TRUE(section.HasKeys());
    EXPECT_EQ(section.ReadString("PLAIN", "-"), "spaced value") << "any letter case";
    EXPECT_EQ(section.ReadString("Double", "-"), "quoted ");
    EXPECT_EQ(section.ReadString("Single", "-"), "x");
    EXPECT_EQ(section.ReadString("Half", "-"), "\"open");
    EXPECT_EQ(section.ReadString("Mixed", "-"), "\"a'");
    EXPECT_EQ(section.ReadString("Empty", "-"), "");
    for (const char* absent : {"Key", "; Comment", "After", "Again", "missing"})
        EXPECT_EQ(section.ReadString(absent, "-"), "-") << absent;
    EXPECT_EQ(section.KeyNames(),
              (std::vector<std::string>{"Plain", "Double", "Single", "Half", "Mixed", "Empty"}));
}

TEST(IniSectionName, ReadsHeadersAsTheProfileServiceDoes) {
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"[UBrowser.UBrowserFavoritesFact]", "UBrowser.UBrowserFavoritesFact"},
        {"[UBrowser.UBrowserFavoritesFact] ; mine", "UBrowser.UBrowserFavoritesFact"},
        {"[ UBrowser.UBrowserFavoritesFact ]", "UBrowser.UBrowserFavoritesFact"},
        {"[\tUBrowser.UBrowserFavoritesFact]\t", "UBrowser.UBrowserFavoritesFact"},
        {"[Other] ;x", "Other"},
        {"[Other]x]", "Other]x"},
        {"[X]]", "X]"},
        {"[[X]", "[X"},
        {"[]", ""},
        {"[X", std::nullopt},
        {"X]", std::nullopt},
        {"Key=[X]", std::nullopt},
        {"; [X]", std::nullopt},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(IniSectionName(line), name) << line;
}

TEST(IniSection, EverySectionHeaderEndsTheSectionBefore) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> keys;
    } cases[] = {
        {"a comment after the header", "[Wanted] ; mine\nA=1\n", {"A"}},
        {"blanks inside the brackets", "[ Wanted\t]\nA=1\n", {"A"}},
        {"a header with a comment ends it", "[Wanted]\nA=1\n[Other] ;x\nB=2\n", {"A"}},
        {"a header with text after its bracket ends it", "[Wanted]\nA=1\n[Other]x\nB=2\n", {"A"}},
        {"an unclosed bracket does not", "[Wanted]\nA=1\n[Other\nB=2\n", {"A", "B"}},
        {"a doubled closing bracket names another section", "[Wanted]]\nA=1\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionOf(c.text, "wanted").KeyNames(), c.keys) << c.what;
}

TEST(IniSection, CutsValuesTo2047Characters) {
    const auto section = SectionOf("[S]\nLong=" + std::string(5000, 'v') + "\n", "S");
    EXPECT_EQ(section.ReadString("Long", ""), std::string(2047, 'v'));
}

TEST(IniSection, MissingOrEmptySectionHasNoKeys) {
    EXPECT_FALSE(SectionOf("[Other]\nA=1\n", "S").HasKeys());
    EXPECT_FALSE(SectionOf("[S]\n[T]\nA=1\n", "S").HasKeys());
    EXPECT_FALSE(SectionOf("", "S").HasKeys());
}

TEST(IniSection, AFileThatCannotBeReadHasNoSection) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UnrealTournament.ini", "[S]\nA=1\n");
    EXPECT_TRUE(IniSection::Load(path, "S").HasKeys());
    EXPECT_FALSE(IniSection::Load(folder.Path() + "/missing.ini", "S").HasKeys());
    testing::ExclusiveLock lock(path);
    EXPECT_FALSE(IniSection::Load(path, "S").HasKeys());
}

TEST(ParseIniInteger, AcceptsDecimalAndHexadecimalOnly) {
    const std::pair<std::string_view, std::optional<std::int32_t>> cases[] = {
        {"20", 20},
        {"-3", -3},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$1F", 31},
        {"0x10", 16},
        {"0XfF", 255},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"-$10", std::nullopt}, // a sign belongs to decimal numbers only
        {"+$10", std::nullopt},
        {"-0x10", std::nullopt},
        {"+0X10", std::nullopt},
        {"$-10", std::nullopt},
        {"0x+10", std::nullopt},
        {"0x0000000000000010", 16}, // leading zeros do not make it wider
        {"0x1FFFFFFFF", std::nullopt},
        {"-0", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"1.5", std::nullopt},
        {"0x", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIniInteger(text), expected) << "'" << text << "'";
}

TEST(IniSection, ReadIntegerFallsBackWhenMissingOrNotANumber) {
    const auto section = SectionOf("[S]\nCount=12\nBad=twelve\nSpaced=  5  \n", "S");
    EXPECT_EQ(section.ReadInteger("Count", 1), 12);
    EXPECT_EQ(section.ReadInteger("Bad", 1), 1);
    EXPECT_EQ(section.ReadInteger("Spaced", 1), 5) << "blanks around the value are gone";
    EXPECT_EQ(section.ReadInteger("Missing", 1), 1);
}

} // namespace
} // namespace quillmere::conversion
