#include "discovery/LutrisGameConfig.h"

#include "conversion/Unicode.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quillmere::discovery {

namespace {

struct Line {
    std::size_t indent = 0; // leading spaces
    std::string_view text;  // after them, line end removed
    bool blank = false;     // nothing but spaces, or a comment
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Line out;
        while (out.indent < line.size() && line[out.indent] == ' ')
            ++out.indent;
        out.text = line.substr(out.indent);
        out.blank = out.text.empty() || out.text.front() == '#';
        lines.push_back(out);
    }
    return lines;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// A plain scalar's part of a line: up to a comment (" #").
std::string_view PlainPart(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '#' && IsSpace(text[i - 1]))
            return TrimEnd(text.substr(0, i));
    return TrimEnd(text);
}

// Nothing but spaces and perhaps a comment.
bool IsEmptyRest(std::string_view text) {
    text = TrimStart(text);
    return text.empty() || text.front() == '#';
}

// The escape after a backslash at text[0] (text starts after the backslash), appended to out;
// how many characters it took, or 0 for an escape YAML does not have.
std::size_t Unescape(std::string_view text, std::string& out) {
    if (text.empty())
        return 0;
    static constexpr std::string_view kSingle = "0abtnvfre \"/\\\t";
    static constexpr std::string_view kMeaning{"\0\a\b\t\n\v\f\r\x1b \"/\\\t", 14};
    static_assert(kSingle.size() == kMeaning.size());
    const char c = text.front();
    if (const std::size_t at = kSingle.find(c); at != std::string_view::npos) {
        out += kMeaning[at];
        return 1;
    }
    char32_t named = 0;
    std::size_t digits = 0;
    switch (c) {
    case 'N':
        named = 0x85;
        break;
    case '_':
        named = 0xA0;
        break;
    case 'L':
        named = 0x2028;
        break;
    case 'P':
        named = 0x2029;
        break;
    case 'x':
        digits = 2;
        break;
    case 'u':
        digits = 4;
        break;
    case 'U':
        digits = 8;
        break;
    default:
        return 0;
    }
    if (digits == 0) {
        conversion::AppendUtf8(out, named);
        return 1;
    }
    if (text.size() < 1 + digits)
        return 0;
    std::uint32_t code = 0;
    for (std::size_t i = 1; i <= digits; ++i) {
        const char h = text[i];
        const int value = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
        if (value < 0)
            return 0;
        code = code * 16 + static_cast<std::uint32_t>(value);
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    conversion::AppendUtf8(out, static_cast<char32_t>(code));
    return 1 + digits;
}

// A quoted scalar that starts at lines[row].text[start] (the opening quote) and may go on over the
// lines after it: a line break folds to a space, n blank lines to n line breaks, and the spaces
// around a break go; in a double-quoted one a backslash at a line's end joins the lines without
// a space, and escaped spaces stay.
std::optional<std::string> Quoted(const std::vector<Line>& lines, std::size_t row,
                                  std::size_t start) {
    const char quote = lines[row].text[start];
    std::string value;
    std::string_view text = lines[row].text.substr(start + 1);
    for (;;) {
        // The value up to its last character that is not a plain space.
        std::size_t kept = value.size();
        bool joined = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (value.size() > kMaxLutrisValue)
                return std::nullopt;
            const char c = text[i];
            if (c == quote && quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
                value += '\'';
                ++i;
            } else if (c == quote) {
                if (!IsEmptyRest(text.substr(i + 1)))
                    return std::nullopt;
                return value;
            } else if (quote == '"' && c == '\\') {
                if (i + 1 == text.size()) {
                    joined = true;
                    break;
                }
                const std::size_t taken = Unescape(text.substr(i + 1), value);
                if (taken == 0)
                    return std::nullopt;
                i += taken;
            } else {
                value += c;
                if (IsSpace(c))
                    continue;
            }
            kept = value.size();
        }
        if (!joined)
            value.resize(kept);
        // The next line with something on it; the blank ones before it fold to line breaks.
        std::size_t blankLines = 0;
        for (;;) {
            if (++row >= lines.size())
                return std::nullopt;
            text = TrimStart(lines[row].text);
            if (!text.empty())
                break;
            ++blankLines;
        }
        if (blankLines > 0)
            value.append(blankLines, '\n');
        else if (!joined)
            value += ' ';
    }
}

// A plain scalar that starts on lines[row] at text and goes on over the lines after it that are
// indented deeper than keyIndent.
std::optional<std::string> Plain(const std::vector<Line>& lines, std::size_t row,
                                 std::string_view text, std::size_t keyIndent) {
    std::string value(PlainPart(text));
    std::size_t blankLines = 0;
    for (std::size_t next = row + 1; next < lines.size(); ++next) {
        const Line& line = lines[next];
        if (line.text.empty()) {
            ++blankLines;
            continue;
        }
        if (line.indent <= keyIndent || line.text.front() == '#')
            break;
        value.append(blankLines == 0 ? 1 : blankLines, blankLines == 0 ? ' ' : '\n');
        blankLines = 0;
        value += PlainPart(line.text);
        if (value.size() > kMaxLutrisValue)
            return std::nullopt;
    }
    if (value.find(": ") != std::string::npos || value.ends_with(':'))
        return std::nullopt;
    return value;
}

// The key of a block mapping's line ("key: value" or "key:"), and where its value starts.
std::optional<std::pair<std::string_view, std::size_t>> KeyOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    if (colon + 1 < text.size() && !IsSpace(text[colon + 1]))
        return std::nullopt;
    return std::pair{text.substr(0, colon), colon + 1};
}

} // namespace

std::optional<std::string> LutrisGamePrefix(std::string_view yamlText) {
    const std::vector<Line> lines = SplitLines(yamlText);
    std::size_t row = 0;
    // The top-level "game:" line.
    for (;; ++row) {
        if (row >= lines.size())
            return std::nullopt;
        const Line& line = lines[row];
        if (line.indent != 0 || line.blank)
            continue;
        const auto key = KeyOf(line.text);
        if (key && key->first == "game" && IsEmptyRest(line.text.substr(key->second)))
            break;
    }
    // Its block: the lines indented deeper, its keys at the first such line's indent.
    std::size_t keyIndent = 0;
    for (++row; row < lines.size(); ++row) {
        const Line& line = lines[row];
        if (line.blank)
            continue;
        if (line.indent == 0)
            return std::nullopt;
        if (keyIndent == 0)
            keyIndent = line.indent;
        if (line.indent != keyIndent)
            continue;
        const auto key = KeyOf(line.text);
        if (!key || key->first != "prefix")
            continue;
        const std::string_view rest = line.text.substr(key->second);
        const std::string_view value = TrimStart(rest);
        if (value.empty() || value.front() == '#')
            return std::nullopt;
        std::optional<std::string> found;
        if (value.front() == '"' || value.front() == '\'')
            found = Quoted(lines, row, line.text.size() - value.size());
        else if (std::string_view("|>{[&*!%@`").find(value.front()) == std::string_view::npos)
            found = Plain(lines, row, value, keyIndent);
        if (!found || found->empty() || found->size() > kMaxLutrisValue)
            return std::nullopt;
        return found;
    }
    return std::nullopt;
}

} // namespace quillmere::discovery
