// The fix-ups the command line applies before its parser: empty values glued with "=", and an
// option's name where its value belongs.

#include "cli/ArgumentFixUps.h"

#include <gtest/gtest.h>

namespace {

using quillmere::cli::NotAnOptionName;
using quillmere::cli::WithEmptyValuesSpelledOut;
using Arguments = std::vector<std::string>;

// A glued empty value becomes two arguments, the name and an empty string, and the whole list
// comes back last argument first: "--q3=", "--ut99", "b" gives "b", "--ut99", "", "--q3".
TEST(ArgumentFixUps, SpellsOutGluedEmptyValuesInTheParsersOrder) {
    // The last case is reversed but not split: --help takes no value, --q3== carries the value
    // "=", and --Q3= and --q= match no value option's exact spelling.
    const struct {
        const char* name;
        Arguments given;
        Arguments expected; // reversed, as the parser takes them
    } cases[] = {
        {"nothing", {}, {}},
        {"kept as they are", {"--ut2004", "a", "--q3=x"}, {"--q3=x", "a", "--ut2004"}},
        {"each value option",
         {"--ut2004=", "--ut99=", "--q3="},
         {"", "--q3", "", "--ut99", "", "--ut2004"}},
        {"beside a spaced value", {"--q3=", "--ut99", "b"}, {"b", "--ut99", "", "--q3"}},
        {"an empty value that is not glued", {"--q3", ""}, {"", "--q3"}},
        {"not a value option",
         {"--help=", "--q3==", "--Q3=", "--q="},
         {"--q=", "--Q3=", "--q3==", "--help="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithEmptyValuesSpelledOut(c.given), c.expected);
    }
}

TEST(ArgumentFixUps, AnOptionsNameIsNoValue) {
    for (const char* option : {"--ut2004", "--ut99", "--q3", "--help", "-h", "--version"})
        EXPECT_EQ(NotAnOptionName(option),
                  std::string("the value is missing (") + option + " is an option)");
    // An empty result means no complaint. Only a whole name in its exact letter case is refused,
    // so --q3=, --UT2004 and the unknown --bogus pass as values.
    for (const char* value : {"", "q3config.cfg", "--q3=", "--bogus", "-", "--UT2004"})
        EXPECT_EQ(NotAnOptionName(value), "") << value;
}

} // namespace
