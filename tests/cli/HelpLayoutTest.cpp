// The help's layout: words wrapped between words to the width, and each option on lines of its
// own, whatever its description and relations.

#include "cli/HelpFormatter.h"
#include "cli/WordWrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quillmere::cli::HelpFormatter;
using quillmere::cli::WrapWords;

// A final line end adds no empty line here, so comparisons made through this function do not tell
// whether the text ended with one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(WordWrap, BreaksOnlyBetweenWords) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t width;
        std::size_t indent;
        const char* wrapped;
    };
    // The width includes the indent: "abcd efgh" takes 9 columns and fits 9, but with an indent of
    // 2 it needs 11 and breaks at 10. A word too wide for the room is neither cut nor dropped, so
    // its line may exceed the width.
    const Case cases[] = {
        {"fits on one line", "a bc d", 10, 2, "  a bc d\n"},
        {"exactly the width", "abcd efgh", 9, 0, "abcd efgh\n"},
        {"one column over breaks before the word", "abcd efghi", 9, 0, "abcd\nefghi\n"},
        {"the indent counts", "abcd efgh", 10, 2, "  abcd\n  efgh\n"},
        {"a word wider than the room stands alone", "ab abcdefghijk c", 8, 2,
         "  ab\n  abcdefghijk\n  c\n"},
        {"runs of spaces become one", "  a   b  ", 10, 0, "a b\n"},
        {"a line end in the text ends a line", "a\nb c", 10, 1, " a\n b c\n"},
        {"empty lines are left out", "a\n\n\nb", 10, 0, "a\nb\n"},
        {"empty text", "", 10, 2, ""},
        {"only spaces and line ends", "  \n \n", 10, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapWords(c.text, c.width, c.indent), c.wrapped) << c.what;
}

TEST(WordWrap, KeepsEveryWordWholeAndInOrder) {
    const std::string text = "Lists the games' files found on this machine, one a line: game, "
                             "path and where it was found, tab-separated, in the order --all "
                             "reads them; --ut2004, --ut99 or --q3 replaces what was found.";
    // With an indent of 6, a width of 20 leaves 14 columns, exactly the length of
    // "tab-separated,", the longest word. A narrower width or a longer word would make the check
    // of the line size below fail.
    for (std::size_t width : {20u, 33u, 41u, 80u}) {
        const std::string wrapped = WrapWords(text, width, 6);
        std::istringstream original(text);
        std::istringstream laidOut(wrapped);
        std::vector<std::string> before;
        std::vector<std::string> after;
        // Reading with >> splits at whitespace, so the two lists compare the words and their order
        // without regard to spaces and line ends.
        for (std::string word; original >> word;)
            before.push_back(word);
        for (std::string word; laidOut >> word;)
            after.push_back(word);
        EXPECT_EQ(after, before) << width;
        for (const std::string& line : Lines(wrapped)) {
            EXPECT_LE(line.size(), width) << line;
            // A search with rfind from position 0 can match at the start alone, so this asks
            // whether the line begins with the indent.
            EXPECT_EQ(line.rfind("      ", 0), 0u) << line;
        }
    }
}

TEST(HelpFormatter, PutsEachOptionOnLinesOfItsOwn) {
    CLI::App app{"A description long enough that it has to be wrapped onto a second line of the "
                 "help, between two words.",
                 "tool"};
    app.formatter(std::make_shared<HelpFormatter>());
    app.footer("Examples:\n  tool --in x");
    std::string in;
    bool flag = false;
    CLI::Option* input =
        app.add_option("--in", in,
                       "The input, described at such a length that the description "
                       "takes more than one line of eighty columns on a terminal")
            ->type_name("FILE");
    // The relation to --in is set to show that the help leaves it out: the expected lines for
    // --flag hold its name and description and nothing else.
    app.add_flag("--flag", flag, "A flag")->excludes(input);

    const std::vector<std::string> lines = Lines(app.help());
    // The layout is 80 columns wide, indent included: the line ending in "more than" is exactly
    // 80, and "help," moves down because it would bring its line from 77 to 83.
    const std::vector<std::string> expected = {
        "Usage: tool [OPTIONS]",
        "A description long enough that it has to be wrapped onto a second line of the",
        "help, between two words.",
        "",
        "Options:",
        "  -h,--help",
        "      Print this help message and exit",
        "  --in FILE",
        "      The input, described at such a length that the description takes more than",
        "      one line of eighty columns on a terminal",
        "  --flag",
        "      A flag",
        "",
        "Examples:",
        "  tool --in x",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
