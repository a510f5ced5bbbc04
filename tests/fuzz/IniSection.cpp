/*
 * Reads one INI section whole into memory so that streamed readings can be compared with it. Parse
 * walks the scanner's lines through three states, before, inside and after the wanted section, and
 * files each key it accepts in the containers that the lookups use. Find lowers the key's case
 * just as Parse did when storing it, and both Read methods go through Find.
 */
#include "tests/fuzz/IniSection.h"

#include "conversion/IniReader.h"
#include "tests/fuzz/FuzzReference.h"

#include <optional>

namespace quillmere::fuzz {

namespace {

constexpr std::size_t kLongestValue = 2047;

// The text without spaces, tabs and CRs at either end.
std::string Stripped(const std::string& text) {
    const char* const blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The name a header line gives its section, or nothing when the line is no header.
std::optional<std::string> HeaderName(const std::string& line) {
    const std::string text = Stripped(line);
    if (text.empty() || text[0] != '[')
        return std::nullopt;
    // The last bracket counts, so "[a]b]" names the section "a]b". As text[0] is "[", lastClose is
    // at least 1 and the length below cannot wrap around.
    const std::size_t lastClose = text.find_last_of(']');
    if (lastClose == std::string::npos)
        return std::nullopt;
    return Stripped(text.substr(1, lastClose - 1));
}

} // namespace

IniSection IniSection::Parse(conversion::LineScanner& scanner, std::string_view sectionName) {
    IniSection section;
    const std::string wanted = Lowered(std::string(sectionName));
    enum { kBefore, kInside, kAfter } where = kBefore;
    while (!scanner.AtEnd()) {
        const std::string line(scanner.NextLine());
        if (const auto name = HeaderName(line)) {
            // Any header closes the section, even one repeating its name, and kAfter is never
            // left, so a second section of that name adds nothing. The loop still drains the
            // scanner.
            if (where == kInside)
                where = kAfter;
            else if (where == kBefore && Lowered(*name) == wanted)
                where = kInside;
            continue;
        }
        if (where != kInside || line.empty() || line[0] == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Stripped(line.substr(0, equals));
        if (key.empty())
            continue;
        std::string value = Stripped(line.substr(equals + 1));
        // The size test keeps a lone quote from counting as its own closing partner.
        const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
                            value[value.size() - 1] == value[0];
        // Blanks inside the quotes survive, since the value is not stripped again.
        if (quoted)
            value = value.substr(1, value.size() - 2);
        // Cutting after unquoting means the enclosing quotes do not use up any of the length.
        if (value.size() > kLongestValue)
            value.resize(kLongestValue);

        section.pairs_.emplace_back(key, value);
        // emplace leaves an existing entry alone: after "A=1" and "a=2", pairs_ holds both, first_
        // maps "a" to "1" and order_ holds just "A".
        if (section.first_.emplace(Lowered(key), value).second)
            section.order_.push_back(key);
    }
    return section;
}

const std::string* IniSection::Find(std::string_view key) const {
    const auto found = first_.find(Lowered(std::string(key)));
    return found == first_.end() ? nullptr : &found->second;
}

std::string IniSection::ReadString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    // A key present with an empty value yields the empty string, not the fallback.
    return value ? *value : std::string(fallback);
}

std::int32_t IniSection::ReadInteger(std::string_view key, std::int32_t fallback) const {
    const std::string* value = Find(key);
    if (!value)
        return fallback;
    return conversion::ParseIniInteger(*value).value_or(fallback);
}

} // namespace quillmere::fuzz
