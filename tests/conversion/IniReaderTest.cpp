/*
 * Checks how INI text is read, from section headers through keys to whole numbers. The KeysOf
 * helpers gather what ForEachKeyInSection passes to its callback, so a test can compare a
 * section's keys, their order and their repeats in one step. IniSectionName and ParseIniInteger
 * are tested directly through tables of inputs, where nullopt stands for a line that is no header
 * or a text that is no number. The last test joins the two ends and parses values as the reader
 * delivers them.
 */
#include "conversion/IniReader.h"

#include "conversion/EInOutError.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::conversion {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Every key and value ForEachKeyInSection visits, in the order it visits them.
Keys KeysOf(LineScanner& scanner, std::string_view name) {
    Keys keys;
    ForEachKeyInSection(scanner, name, [&keys](std::string_view key, std::string_view value) {
        // Builds strings of its own from the two views, so the result does not depend on the
        // scanner's memory once the callback has returned.
        keys.emplace_back(key, value);
    });
    return keys;
}

Keys KeysOf(std::string text, std::string_view name) {
    // Needs a name, since the other overload takes the scanner by a non-const reference, which a
    // temporary cannot bind to.
    auto scanner = LineScanner::FromText(std::move(text));
    return KeysOf(scanner, name);
}

TEST(ForEachKeyInSection, ReadsKeysTheWayTheProfileServiceDoes) {
    // Each case is read for section "S". Expected keys keep their spelling, so "Plain" and "plain"
    // arrive as two entries, and choosing between them is left to the caller. In the unclosed
    // bracket case, "[Other" is no header and has no "=", so it is skipped and B still belongs to
    // S.
    const struct {
        const char* what;
        std::string text;
        Keys keys;
    } cases[] = {
        {"blanks around key and value go",
         "[S]\n  Plain = spaced value \t\n",
         {{"Plain", "spaced value"}}},
        {"one pair of double quotes goes", "[S]\nDouble=\"quoted \"\n", {{"Double", "quoted "}}},
        {"one pair of single quotes goes", "[S]\nSingle='x'\n", {{"Single", "x"}}},
        {"a lone quote stays", "[S]\nHalf=\"open\n", {{"Half", "\"open"}}},
        {"quotes of two kinds stay", "[S]\nMixed=\"a'\n", {{"Mixed", "\"a'"}}},
        {"an empty value is a value", "[S]\nEmpty=\n", {{"Empty", ""}}},
        {"comments and lines without \"=\" are skipped",
         "[S]\n; Comment=no\nno equals sign\nA=1\n",
         {{"A", "1"}}},
        {"a repeated key is passed on each time",
         "[S]\nPlain=first\nA=1\nplain=second\n",
         {{"Plain", "first"}, {"A", "1"}, {"plain", "second"}}},
        {"the section name in any letter case", "[s]  \nA=1\n", {{"A", "1"}}},
        {"keys of other sections are not read",
         "[Other]\nKey=no\n[S]\nA=1\n[Next]\nAfter=no\n",
         {{"A", "1"}}},
        {"only the first section of the name is read",
         "[S]\nA=1\n[Next]\n[S]\nAgain=no\n",
         {{"A", "1"}}},
        {"a comment after the header", "[S] ; mine\nA=1\n", {{"A", "1"}}},
        {"blanks inside the brackets", "[ S\t]\nA=1\n", {{"A", "1"}}},
        {"a header with a comment ends it", "[S]\nA=1\n[Other] ;x\nB=2\n", {{"A", "1"}}},
        {"a header with text after its bracket ends it", "[S]\nA=1\n[Other]x\nB=2\n", {{"A", "1"}}},
        {"an unclosed bracket does not", "[S]\nA=1\n[Other\nB=2\n", {{"A", "1"}, {"B", "2"}}},
        {"a doubled closing bracket names another section", "[S]]\nA=1\n", {}},
        {"a missing section has no keys", "[Other]\nA=1\n", {}},
        {"an empty section has no keys", "[S]\n[T]\nA=1\n", {}},
        {"no text has no keys", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeysOf(c.text, "S"), c.keys) << c.what;
}

TEST(ForEachKeyInSection, CutsValuesTo2047Characters) {
    // The remaining 2953 characters are dropped; they do not come back as a second key or value.
    EXPECT_EQ(KeysOf("[S]\nLong=" + std::string(5000, 'v') + "\n", "S"),
              (Keys{{"Long", std::string(2047, 'v')}}));
}

TEST(ForEachKeyInSection, ReadsAFileAndAFileThatCannotBeReadFailsAtItsOpen) {
    testing::TempFolder folder;
    const std::string path = folder.Write("UnrealTournament.ini", "[S]\nA=1\n");
    LineScanner scanner(path);
    EXPECT_EQ(KeysOf(scanner, "S"), (Keys{{"A", "1"}}));
    // Lets go of the file before the exclusive lock is taken on it further down.
    scanner.Close();
    // Only the constructor runs inside the try, so a code returned here proves that opening
    // failed, not a later read. Zero means that nothing was thrown and matches neither code
    // expected below.
    const auto openErrorCode = [](const std::string& file) {
        try {
            LineScanner failing(file);
        } catch (const EInOutError& error) {
            return error.Code();
        }
        return 0;
    };
    EXPECT_EQ(openErrorCode(folder.Path() + "/missing.ini"), 2);
    // The file was readable a moment ago, so the lock alone accounts for the change to 32.
    testing::ExclusiveLock lock(path);
    EXPECT_EQ(openErrorCode(path), 32);
}

TEST(IniSectionName, ReadsHeadersAsTheProfileServiceDoes) {
    // A header starts with '[' as the first character of the line. In these cases the name runs to
    // the last ']', so "[Other]x]" gives "Other]x", and blanks at both ends of it are dropped.
    // "[]" is a header with an empty name, which is not the same as nullopt.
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

TEST(ParseIniInteger, AcceptsDecimalAndHexadecimalOnly) {
    // Decimal numbers must fit a signed 32-bit integer: 2147483647 passes and one more is refused.
    // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF gives -1, while a ninth digit
    // that counts, as in $100000000, is refused. The whole text must be the number: a leading
    // blank, trailing letters or a prefix without digits give nullopt.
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

TEST(ParseIniInteger, ReadsTheValuesTheReaderGives) {
    // The parser refuses blanks, as " 12" shows above, so "Spaced" gives 5 only because the reader
    // has trimmed the value first.
    const Keys keys = KeysOf("[S]\nCount=12\nBad=twelve\nSpaced=  5  \n", "S");
    // Stops the test here if a key is missing, as the lines below index the list without a check.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(ParseIniInteger(keys[0].second), 12);
    EXPECT_EQ(ParseIniInteger(keys[1].second), std::nullopt);
    EXPECT_EQ(ParseIniInteger(keys[2].second), 5) << "blanks around the value are gone";
}

} // namespace
} // namespace quillmere::conversion
