#pragma once

#include "conversion/LineScanner.h"
#include "conversion/TextScanning.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The INI reader, reading the way the games' own profile service reads a file:
//  - section and key names match regardless of ASCII letter case;
//  - a section starts at every line that starts with "[" and holds a "]" (see IniSectionName);
//  - "key=value" lines; blanks around key and value are removed, then one pair of enclosing
//    quotes (single or double) is removed from the value; values are cut to 2047 characters;
//  - lines starting with ";" and lines without "=" are skipped;
//  - only the first section of a name is read.

namespace quillmere::conversion {

// A key of a "key=value" line, both read by the rules above.
struct IniKey {
    std::string_view key;
    std::string_view value;
};

// The key and value of a line inside a section; nothing for a comment, a line without "=" or one
// whose key is empty.
std::optional<IniKey> IniKeyOf(std::string_view line) noexcept;

// The name of the section a line starts, as the Windows profile service reads it: a line that
// starts with "[" and holds a "]" starts a section, named by the text between the "[" and the last
// "]" without blanks around it. What follows that "]" (a comment) does not count, so "[X]]" names
// "X]" and "[[X]" names "[X"; a line "[X" without "]" starts none.
std::optional<std::string_view> IniSectionName(std::string_view line) noexcept;

// The value of a "key=value" line from the text after its "=", by the rules above: blanks around
// it removed, then one pair of enclosing quotes, then cut to kMostIniValueSize characters.
inline constexpr std::size_t kMostIniValueSize = 2047;
inline std::string_view IniValueOf(std::string_view afterEquals) noexcept {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!afterEquals.empty() && isBlank(afterEquals.front()))
        afterEquals.remove_prefix(1);
    while (!afterEquals.empty() && isBlank(afterEquals.back()))
        afterEquals.remove_suffix(1);
    if (afterEquals.size() >= 2 && (afterEquals.front() == '"' || afterEquals.front() == '\'') &&
        afterEquals.back() == afterEquals.front())
        afterEquals = afterEquals.substr(1, afterEquals.size() - 2);
    return afterEquals.substr(0, kMostIniValueSize);
}

// Calls visitLine(line) for every line of the first section named sectionName (any letter case),
// in file order, as the scanner gives them: a reader that knows its own keys' shape can take them
// apart itself, and pass the other lines to IniKeyOf. Reads the scanner up to the end of that
// section.
template <typename VisitLine>
void ForEachLineInSection(LineScanner& scanner, std::string_view sectionName,
                          VisitLine&& visitLine) {
    bool inside = false;
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        // A scanner's line begins with a byte above 32, so only one that begins with "[" can
        // start a section.
        if (line.front() == '[') {
            if (const auto name = IniSectionName(line)) {
                if (inside)
                    return; // only the first section of that name counts
                inside = EqualsIgnoringAsciiCase(*name, sectionName);
                continue;
            }
        }
        if (inside)
            visitLine(line);
    }
}

// Calls visit(key, value) for every key of the first section named sectionName (any letter case),
// in file order, with the rules above applied to key and value; duplicate keys are passed on as
// they come. Reads the scanner up to the end of that section. Lets a reader walk a large section
// without keeping it; visit is called directly, not through a function object, as a section may
// hold a million keys.
template <typename Visit>
void ForEachKeyInSection(LineScanner& scanner, std::string_view sectionName, Visit&& visit) {
    ForEachLineInSection(scanner, sectionName, [&visit](std::string_view line) {
        if (const auto pair = IniKeyOf(line))
            visit(pair->key, pair->value);
    });
}

// A value as a 32-bit signed integer: decimal with an optional sign, or hexadecimal after "$" or
// "0x" (any letter case, no sign before it) within 32 bits, taken as their two's complement
// ("$FFFFFFFF" is -1). Nothing when the text is not one whole number of that form, blanks
// included.
std::optional<std::int32_t> ParseIniInteger(std::string_view text) noexcept;

} // namespace quillmere::conversion
