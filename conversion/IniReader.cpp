/*
 * Takes single INI lines and values apart without copying or keeping state: the names, keys and
 * values handed back are views into the caller's text and last only as long as it does.
 * ForEachLineInSection asks IniSectionName where sections start, and ForEachKeyInSection passes
 * the lines inside to IniKeyOf. ParseIniInteger is a separate step on a value already trimmed, as
 * it accepts no blanks.
 */
#include "conversion/IniReader.h"

#include "conversion/TextScanning.h"

#include <limits>

namespace quillmere::conversion {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::string_view> IniSectionName(std::string_view line) noexcept {
    line = Trimmed(line);
    const std::size_t close = line.rfind(']');
    // With "[" in front, close is at least 1, so the length close - 1 below can't wrap; "[]" gives
    // an empty name, not nothing.
    if (line.empty() || line.front() != '[' || close == std::string_view::npos)
        return std::nullopt;
    return Trimmed(line.substr(1, close - 1));
}

std::optional<IniKey> IniKeyOf(std::string_view line) noexcept {
    if (line.empty() || line.front() == ';')
        return std::nullopt;
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return IniKey{key, IniValueOf(line.substr(equals + 1))};
}

std::optional<std::int32_t> ParseIniInteger(std::string_view text) noexcept {
    // A sign belongs to decimal numbers only: "-$2" and "+0x2" are no numbers.
    bool negative = false;
    unsigned base = 10;
    if (BeginsWith(text, "$")) {
        base = 16;
        text.remove_prefix(1);
    } else if (BeginsWith(text, "0x") || BeginsWith(text, "0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A prefix or sign with no digits after it, such as "$" or "-", ends here.
    if (text.empty())
        return std::nullopt;

    // Decimal must fit the signed range; hexadecimal may use all 32 bits ($FFFFFFFF is -1).
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull
                   : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) +
                         (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // Tested after each digit, so magnitude never grows far enough to overflow 64 bits,
        // however long the text.
        if (magnitude > limit)
            return std::nullopt;
    }
    // "-2147483648" wraps to the low bits 0x80000000, the smallest int32_t, without negating a
    // signed value.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
    return static_cast<std::int32_t>(bits);
}

} // namespace quillmere::conversion
