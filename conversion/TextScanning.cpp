#include "conversion/TextScanning.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

std::int64_t FirstPos(std::string_view needle, std::string_view text) noexcept {
    if (needle.empty() || needle.size() > text.size())
        return 0;
    // memchr to the next place the first byte stands, then an inline compare: markers are short,
    // and a library compare call per candidate costs more than the compare itself.
    const char* const begin = text.data();
    const char* const lastStart = begin + (text.size() - needle.size());
    for (const char* p = begin; p <= lastStart; ++p) {
        p = static_cast<const char*>(
            std::memchr(p, needle.front(), static_cast<std::size_t>(lastStart - p) + 1));
        if (!p)
            return 0;
        std::size_t matched = 1;
        while (matched < needle.size() && p[matched] == needle[matched])
            ++matched;
        if (matched == needle.size())
            return p - begin + 1;
    }
    return 0;
}

bool BeginsWith(std::string_view line, std::string_view prefix) noexcept {
    return line.substr(0, prefix.size()) == prefix;
}

std::string LoweredAscii(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerAscii);
    return result;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace quillmere::conversion
