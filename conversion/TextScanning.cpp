#include "conversion/TextScanning.h"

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

template <typename Word> Word Load(const char* p) noexcept {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Byte-wise equality of n bytes, compared a machine word at a time; the last word may overlap.
bool EqualBytes(const char* a, const char* b, std::size_t n) noexcept {
    if (n >= 8) {
        for (std::size_t k = 0; k + 8 < n; k += 8)
            if (Load<std::uint64_t>(a + k) != Load<std::uint64_t>(b + k))
                return false;
        return Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    }
    if (n >= 4)
        return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
               Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

bool MatchesAt(std::string_view text, std::size_t i, std::string_view needle) noexcept {
    return needle.size() <= text.size() - i &&
           EqualBytes(text.data() + i, needle.data(), needle.size());
}

#if defined(__SSE2__) || defined(_M_X64)
__m128i Splatted(const std::array<char, 16>& bytes) noexcept {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
}
#endif

} // namespace

MarkerSearch::MarkerSearch(const std::array<std::string_view, kCount>& needles)
    : needles_(needles) {
    for (std::size_t n = 0; n < kCount; ++n) {
        if (needles_[n].empty())
            continue;
        const auto first = static_cast<unsigned char>(needles_[n].front());
        startingWith_[first] |= 1u << n;
        longestTail_ = std::max(longestTail_, needles_[n].size() - 1);
        firstBytes_[n].bytes.fill(needles_[n].front());
        lastBytes_[n].bytes.fill(needles_[n].back());
        all_ |= 1u << n;
    }
}

unsigned MarkerSearch::CheckAt(std::string_view text, std::size_t i, unsigned pending,
                               std::array<std::int64_t, kCount>& positions) const noexcept {
    unsigned candidates = startingWith_[static_cast<unsigned char>(text[i])] & pending;
    while (candidates != 0) {
        const int n = std::countr_zero(candidates);
        candidates &= candidates - 1;
        if (MatchesAt(text, i, needles_[n])) {
            positions[n] = static_cast<std::int64_t>(i) + 1;
            pending &= ~(1u << n);
        }
    }
    return pending;
}

std::array<std::int64_t, MarkerSearch::kCount>
MarkerSearch::FirstPositions(std::string_view text) const noexcept {
    std::array<std::int64_t, kCount> positions{};
    unsigned pending = all_;

    std::size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen places at a time, per needle: where its first byte stands and its last byte stands
    // where it should, which leaves next to no false candidates to compare in full.
    for (; pending != 0 && i + 16 + longestTail_ <= text.size(); i += 16) {
        const char* const at = text.data() + i;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        for (unsigned rest = pending; rest != 0; rest &= rest - 1) {
            const int n = std::countr_zero(rest);
            const std::string_view needle = needles_[n];
            const __m128i tail =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + needle.size() - 1));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(chunk, Splatted(firstBytes_[n].bytes)),
                              _mm_cmpeq_epi8(tail, Splatted(lastBytes_[n].bytes)))));
            for (; mask != 0; mask &= mask - 1) {
                const std::size_t place = i + static_cast<std::size_t>(std::countr_zero(mask));
                if (MatchesAt(text, place, needle)) {
                    positions[n] = static_cast<std::int64_t>(place) + 1;
                    pending &= ~(1u << n);
                    break;
                }
            }
        }
    }
#endif
    for (; i < text.size() && pending != 0; ++i)
        pending = CheckAt(text, i, pending, positions);
    return positions;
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
