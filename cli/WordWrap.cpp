/*
 * Wraps text greedily: WrapWords cuts it at line feeds, and WrapParagraph fills each line until
 * the next word would pass the width.
 */
#include "cli/WordWrap.h"

namespace quillmere::cli {

namespace {

// One paragraph (no "\n" in it) wrapped onto out.
void WrapParagraph(std::string_view paragraph, std::size_t width, std::size_t indent,
                   std::string& out) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        // With width 10 and indent 2, "  abcd" takes 6 columns: "efg" makes 6 + 1 + 3 = 10 and
        // stays, "efgh" makes 11 and moves down. The test for an empty line keeps an overlong
        // first word from putting out a blank line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        if (line.empty())
            line.assign(indent, ' ');
        else
            line += ' ';
        line += word;
        at = end;
    }
    if (!line.empty())
        out += line + '\n';
}

} // namespace

std::string WrapWords(std::string_view text, std::size_t width, std::size_t indent) {
    std::string out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        WrapParagraph(text.substr(at, end - at), width, indent, out);
        // Steps past the line feed, or past the end of the text, which ends the loop.
        at = end + 1;
    }
    return out;
}

} // namespace quillmere::cli
