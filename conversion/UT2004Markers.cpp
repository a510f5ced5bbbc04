#include "conversion/UT2004Markers.h"

#include "conversion/LineScanner.h"
#include "conversion/TextScanning.h"
#include "conversion/X86Vectors.h"

#include <bit>
#include <cstring>

namespace quillmere::conversion {

namespace {

constexpr char kHostStart[] = "IP=\"";
constexpr char kHostEnd[] = "\",Port";
constexpr char kPortStart[] = "QueryPort=";
constexpr char kPortEnd[] = ",ServerName";

UT2004Markers FindPlainly(std::string_view line) noexcept {
    return {FirstPos(kHostStart, line), FirstPos(kHostEnd, line), FirstPos(kPortStart, line),
            FirstPos(kPortEnd, line)};
}

#ifdef QUILLMERE_X86_VECTORS
// The first of the candidate places (bit n: place i + n) where the whole marker stands in the
// line; its 1-based position goes to position. Nothing when none does.
template <std::size_t N>
[[gnu::always_inline]] inline void TakeFirstMatch(std::int64_t& position, std::uint64_t candidates,
                                                  std::string_view line, std::size_t i,
                                                  const char (&marker)[N]) noexcept {
    constexpr std::size_t length = N - 1;
    for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t place = i + static_cast<std::size_t>(std::countr_zero(candidates));
        if (place + length > line.size())
            return; // the later candidates lie further on still
        if (std::memcmp(line.data() + place, marker, length) == 0) {
            position = static_cast<std::int64_t>(place) + 1;
            return;
        }
    }
}

// Bit n: at[n] is first and at[n + Distance] is second.
struct Sse2Lanes {
    static constexpr std::size_t kWidth = 16;

    template <std::size_t Distance>
    static std::uint32_t Pairs(const char* at, char first, char second) noexcept {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + Distance));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(first)),
                                            _mm_cmpeq_epi8(there, _mm_set1_epi8(second)))));
    }
};

struct Avx2Lanes {
    static constexpr std::size_t kWidth = 32;

    template <std::size_t Distance>
    QUILLMERE_AVX2 static std::uint32_t Pairs(const char* at, char first, char second) noexcept {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i there = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + Distance));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(here, _mm256_set1_epi8(first)),
                             _mm256_cmpeq_epi8(there, _mm256_set1_epi8(second)))));
    }
};

struct Avx512Lanes {
    static constexpr std::size_t kWidth = 64;

    template <std::size_t Distance>
    QUILLMERE_AVX512 static std::uint64_t Pairs(const char* at, char first, char second) noexcept {
        const __m512i here = _mm512_loadu_si512(at);
        const __m512i there = _mm512_loadu_si512(at + Distance);
        return _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(here, _mm512_set1_epi8(first)),
                                           there, _mm512_set1_epi8(second));
    }
};

// The first look takes a favourite's first 64 bytes for all four markers at once, without a
// branch per marker and vector: in a favourite as the game writes it, three of them (and often the
// fourth) begin there, and a branch on whether each had been found yet cost more than the looks it
// saved.
inline constexpr std::size_t kFirstLook = 64;

// Bit n of the result: at[n] is first and at[n + Distance] is second, for n below kFirstLook.
template <typename Lanes, std::size_t Distance>
[[gnu::always_inline]] inline std::uint64_t PairsInFirstLook(const char* at, char first,
                                                             char second) noexcept {
    static_assert(kFirstLook == 64); // the bits of one word
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kFirstLook; i += Lanes::kWidth)
        bits |= std::uint64_t{Lanes::template Pairs<Distance>(at + i, first, second)} << i;
    return bits;
}

// A marker the first look did not find, looked for further on, a vector at a time, on its own.
template <typename Lanes, std::size_t Distance, std::size_t N>
[[gnu::always_inline]] inline void FindAfterFirstLook(std::int64_t& position, std::string_view line,
                                                      char first, char second,
                                                      const char (&marker)[N]) noexcept {
    for (std::size_t i = kFirstLook; position == 0 && i < line.size(); i += Lanes::kWidth)
        TakeFirstMatch(position, Lanes::template Pairs<Distance>(line.data() + i, first, second),
                       line, i, marker);
}

// All four markers in one walk over the line, a vector at a time. Per marker, two of its bytes at
// the right distance pick the candidates, which leaves next to none to compare in full.
template <typename Lanes>
[[gnu::always_inline]] inline UT2004Markers FindWith(std::string_view line) noexcept {
    // The first look's loads stay within the first kFirstLook + 9 bytes from the line's start:
    // within the line and the bytes readable after it, however short the line.
    static_assert(LineScanner::kReadableAfterLine >= kFirstLook + 9);
    const char* const start = line.data();
    UT2004Markers found{0, 0, 0, 0};
    TakeFirstMatch(found.hostStart, PairsInFirstLook<Lanes, 3>(start, 'I', '"'), line, 0,
                   kHostStart);
    TakeFirstMatch(found.hostEnd, PairsInFirstLook<Lanes, 1>(start, '"', ','), line, 0, kHostEnd);
    TakeFirstMatch(found.portStart, PairsInFirstLook<Lanes, 9>(start, 'Q', '='), line, 0,
                   kPortStart);
    TakeFirstMatch(found.portEnd, PairsInFirstLook<Lanes, 1>(start, ',', 'S'), line, 0, kPortEnd);
    FindAfterFirstLook<Lanes, 3>(found.hostStart, line, 'I', '"', kHostStart);
    FindAfterFirstLook<Lanes, 1>(found.hostEnd, line, '"', ',', kHostEnd);
    FindAfterFirstLook<Lanes, 9>(found.portStart, line, 'Q', '=', kPortStart);
    FindAfterFirstLook<Lanes, 1>(found.portEnd, line, ',', 'S', kPortEnd);
    return found;
}

UT2004Markers FindWithSse2(std::string_view line) noexcept {
    return FindWith<Sse2Lanes>(line);
}

QUILLMERE_AVX2 UT2004Markers FindWithAvx2(std::string_view line) noexcept {
    return FindWith<Avx2Lanes>(line);
}

QUILLMERE_AVX512 UT2004Markers FindWithAvx512(std::string_view line) noexcept {
    return FindWith<Avx512Lanes>(line);
}
#endif

} // namespace

UT2004Markers FindUT2004Markers(std::string_view line, VectorWidth width) noexcept {
    switch (width) {
#ifdef QUILLMERE_X86_VECTORS
    case VectorWidth::Avx512:
        return FindWithAvx512(line);
    case VectorWidth::Avx2:
        return FindWithAvx2(line);
    case VectorWidth::Sse2:
        return FindWith<Sse2Lanes>(line);
#endif
    default:
        return FindPlainly(line);
    }
}

UT2004Markers FindUT2004Markers(std::string_view line) noexcept {
    static const UT2004MarkerSearch widest = WidestUT2004MarkerSearch();
    return widest(line);
}

UT2004MarkerSearch WidestUT2004MarkerSearch() noexcept {
    switch (ChosenVectorWidth()) {
#ifdef QUILLMERE_X86_VECTORS
    case VectorWidth::Avx512:
        return FindWithAvx512;
    case VectorWidth::Avx2:
        return FindWithAvx2;
    case VectorWidth::Sse2:
        return FindWithSse2;
#endif
    default:
        return FindPlainly;
    }
}

} // namespace quillmere::conversion
