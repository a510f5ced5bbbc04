/*
 * Turns the text of a Wine registry file into values of a MapRegistry, line by line. A key line
 * decides whether the lines below it count: its path is unescaped and offered to wanted, and stays
 * open until the next key line. Value lines under an open key have their name and text unescaped
 * by the same routine, which also tells where the closing quote was. A line that cannot be read is
 * passed over, while a refused Set ends the reading.
 */
#include "discovery/WineRegistry.h"

#include "conversion/TextScanning.h"
#include "conversion/Unicode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere::discovery {

namespace {

using conversion::AppendUtf8;
using conversion::CombineSurrogates;
using conversion::HexDigitValue;
using conversion::IsHighSurrogate;
using conversion::IsLowSurrogate;
using conversion::kReplacementCharacter;

// Undoes Wine's escapes in text up to the first unescaped `end` character (or the whole text when
// end is 0). Gives the text and how many characters of the input it took (the end character
// included), or nothing when it is longer than kMaxRegistryText or `end` never comes.
struct Unescaped {
    std::string text;
    std::size_t used;
};

std::optional<Unescaped> Unescape(std::string_view in, char end) {
    std::string out;
    // Characters beyond U+FFFF come as two \x escapes: in \xd83d\xde00 the first half waits here
    // until the second makes it U+1F600. A half left without its partner is written as the
    // replacement character, so whatever else is appended must call flushHigh first to keep the
    // order.
    std::uint32_t pendingHigh = 0; // a UTF-16 high surrogate waiting for its low half
    const auto flushHigh = [&] {
        if (pendingHigh != 0)
            AppendUtf8(out, kReplacementCharacter);
        pendingHigh = 0;
    };
    std::size_t i = 0;
    while (i < in.size()) {
        if (out.size() > kMaxRegistryText)
            return std::nullopt;
        const char c = in[i];
        if (end != 0 && c == end) {
            flushHigh();
            return Unescaped{std::move(out), i + 1};
        }
        // A backslash that is the last character of the input has nothing to escape and is kept as
        // it is.
        if (c != '\\' || i + 1 >= in.size()) {
            flushHigh();
            out.push_back(c);
            ++i;
            continue;
        }
        const char e = in[i + 1];
        i += 2;
        if (e == 'x') {
            std::uint32_t unit = 0;
            int digits = 0;
            // Stops at the first character that is no hex digit, so \x41g is 0x41 followed by a
            // plain g; with no digit at all the unit stays 0.
            while (digits < 4 && i < in.size() && HexDigitValue(in[i]) >= 0) {
                unit = unit * 16 + static_cast<std::uint32_t>(HexDigitValue(in[i]));
                ++i;
                ++digits;
            }
            if (IsLowSurrogate(unit) && pendingHigh != 0) {
                AppendUtf8(out, CombineSurrogates(pendingHigh, unit));
                pendingHigh = 0;
            } else if (IsHighSurrogate(unit)) {
                flushHigh();
                pendingHigh = unit;
            } else {
                flushHigh();
                AppendUtf8(out, IsLowSurrogate(unit) ? kReplacementCharacter : unit);
            }
            continue;
        }
        flushHigh();
        // One to three octal digits: \101 is (1 * 8 + 0) * 8 + 1 = 65, the letter A.
        if (e >= '0' && e <= '7') {
            std::uint32_t code = static_cast<std::uint32_t>(e - '0');
            for (int digits = 1; digits < 3 && i < in.size() && in[i] >= '0' && in[i] <= '7';
                 ++digits)
                code = code * 8 + static_cast<std::uint32_t>(in[i++] - '0');
            AppendUtf8(out, code);
            continue;
        }
        out.push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e);
    }
    if (end != 0)
        return std::nullopt;
    flushHigh();
    return Unescaped{std::move(out), i};
}

// The key path of a "[Key\\Path] time" line, without the brackets and escapes.
std::optional<std::string> KeyOf(std::string_view line) {
    // The last bracket is the closing one, so a key name that holds a ']' itself stays whole. The
    // caller has checked that the line starts with '['.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close < 1)
        return std::nullopt;
    auto key = Unescape(line.substr(1, close - 1), 0);
    if (!key)
        return std::nullopt;
    return std::move(key->text);
}

} // namespace

void ReadWineRegistry(std::string_view text, Hive hive, MapRegistry& into,
                      const std::function<bool(std::string_view lowerKey)>& wanted) {
    std::optional<std::string> key; // the open key, when it is one that is wanted
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;

        if (line.front() == '[') {
            // The old key is closed before the new line is parsed: if this one is damaged or not
            // wanted, the values below it must not land in the key before.
            key.reset();
            if (auto path = KeyOf(line)) {
                if (wanted(conversion::LoweredAscii(*path)))
                    key = std::move(*path);
            }
            continue;
        }
        if (!key || (line.front() != '"' && line.front() != '@'))
            continue;

        // Stays empty for an @ line, which is how the key's default value is named.
        std::string name;
        std::string_view rest;
        if (line.front() == '@') {
            rest = line.substr(1);
        } else {
            auto parsed = Unescape(line.substr(1), '"');
            if (!parsed)
                continue;
            name = std::move(parsed->text);
            // The count takes in the closing quote, and the 1 is the opening one: for "Path"="x"
            // it is 5, so the rest starts at character 6, the equals sign.
            rest = line.substr(1 + parsed->used);
        }
        if (!rest.starts_with('='))
            continue;
        rest.remove_prefix(1);
        // The type prefix is dropped and the text kept as written; variables in a str(2) value are
        // not expanded here.
        for (std::string_view typed : {"str(1):", "str(2):"})
            if (rest.starts_with(typed))
                rest.remove_prefix(typed.size());
        if (!rest.starts_with('"'))
            continue; // a number or binary value
        auto value = Unescape(rest.substr(1), '"');
        if (!value)
            continue;
        if (!into.Set(hive, *key, name, std::move(value->text)))
            return; // full
    }
}

} // namespace quillmere::discovery
