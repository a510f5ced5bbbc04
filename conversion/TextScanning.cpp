#include "TextScanning.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

namespace {

bool MatchesAt(std::string_view text, std::size_t i, std::string_view needle) noexcept {
    if (needle.size() > text.size() - i)
        return false;
    for (std::size_t k = 1; k < needle.size(); ++k)
        if (text[i + k] != needle[k])
            return false;
    return true;
}

} // namespace

MarkerSearch::MarkerSearch(std::span<const std::string_view> needles)
    : needles_(needles.begin(), needles.end()) {
    for (std::size_t n = 0; n < needles_.size() && n < 64; ++n) {
        if (needles_[n].empty())
            continue;
        const auto first = static_cast<unsigned char>(needles_[n].front());
        if (startingWith_[first] == 0)
            firstBytes_.push_back(static_cast<char>(first));
        startingWith_[first] |= std::uint64_t{1} << n;
        all_ |= std::uint64_t{1} << n;
    }
}

std::uint64_t MarkerSearch::CheckAt(std::string_view text, std::size_t i, std::uint64_t pending,
                                    std::span<std::int64_t> positions) const noexcept {
    std::uint64_t candidates = startingWith_[static_cast<unsigned char>(text[i])] & pending;
    while (candidates != 0) {
        const int n = std::countr_zero(candidates);
        candidates &= candidates - 1;
        if (MatchesAt(text, i, needles_[n])) {
            positions[n] = static_cast<std::int64_t>(i) + 1;
            pending &= ~(std::uint64_t{1} << n);
        }
    }
    return pending;
}

void MarkerSearch::FirstPositions(std::string_view text,
                                  std::span<std::int64_t> positions) const noexcept {
    const std::size_t count = std::min(needles_.size(), positions.size());
    for (std::size_t n = 0; n < count; ++n)
        positions[n] = n < 64 ? 0 : FirstPos(needles_[n], text);
    std::uint64_t pending =
        all_ & (count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1);

    std::size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen bytes at a time: a mask of where any needle's first byte stands, then only those
    // places are compared.
    if (firstBytes_.size() <= 8) {
        __m128i firsts[8];
        for (std::size_t d = 0; d < firstBytes_.size(); ++d)
            firsts[d] = _mm_set1_epi8(firstBytes_[d]);
        for (; i + 16 <= text.size() && pending != 0; i += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            __m128i hits = _mm_setzero_si128();
            for (std::size_t d = 0; d < firstBytes_.size(); ++d)
                hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, firsts[d]));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
            while (mask != 0 && pending != 0) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
                mask &= mask - 1;
                pending = CheckAt(text, at, pending, positions);
            }
        }
    }
#endif
    for (; i < text.size() && pending != 0; ++i)
        pending = CheckAt(text, i, pending, positions);
}

std::string_view Slice(std::string_view text, std::int64_t start, std::int64_t count) noexcept {
    if (start < 1)
        start = 1;
    const auto size = static_cast<std::int64_t>(text.size());
    if (count <= 0 || start > size)
        return {};
    const std::int64_t available = size - start + 1;
    return text.substr(static_cast<std::size_t>(start - 1),
                       static_cast<std::size_t>(count < available ? count : available));
}

bool BeginsWith(std::string_view line, std::string_view prefix) noexcept {
    return line.substr(0, prefix.size()) == prefix;
}

} // namespace quillmere::conversion
