#include "conversion/LineEnds.h"

#include "conversion/X86Vectors.h"

#include <bit>
#include <type_traits>

namespace quillmere::conversion {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Bit i of each mask: byte i of a block of 64 is that byte; for blanks, a byte of 32 or below (as
// an unsigned value); for firsts, the byte lines are looked for by. The last two only when asked.
struct BlockMasks {
    std::uint64_t lineFeeds;
    std::uint64_t carriageReturns;
    std::uint64_t ctrlZs;
    std::uint64_t blanks;
    std::uint64_t firsts;
};

// Bit i: byte i + 1 of the block is an LF, its 65th byte included.
inline std::uint64_t LineFeedsNext(const BlockMasks& masks, const char* block) noexcept {
    return masks.lineFeeds >> 1 | std::uint64_t{block[64] == '\n'} << 63;
}

struct PortableBlock {
    template <bool WithStarts> static BlockMasks Classify(const char* block, char first) noexcept {
        BlockMasks masks{0, 0, 0, 0, 0};
        for (unsigned i = 0; i < 64; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            masks.lineFeeds |= block[i] == '\n' ? bit : 0;
            masks.carriageReturns |= block[i] == '\r' ? bit : 0;
            masks.ctrlZs |= block[i] == kCtrlZ ? bit : 0;
            if constexpr (WithStarts) {
                masks.blanks |= static_cast<unsigned char>(block[i]) <= 32 ? bit : 0;
                masks.firsts |= block[i] == first ? bit : 0;
            }
        }
        return masks;
    }
};

#ifdef QUILLMERE_X86_VECTORS
struct Sse2Block {
    // The bits of a 16-byte compare, moved to the lane's place in the block.
    static std::uint64_t Bits(__m128i equal, unsigned shift) noexcept {
        return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << shift;
    }

    template <bool WithStarts> static BlockMasks Classify(const char* block, char first) noexcept {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
        const __m128i blank = _mm_set1_epi8(32);
        const __m128i wanted = _mm_set1_epi8(first);
        BlockMasks masks{0, 0, 0, 0, 0};
        for (unsigned i = 0; i < 4; ++i) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + std::size_t{16} * i));
            masks.lineFeeds |= Bits(_mm_cmpeq_epi8(bytes, lineFeed), 16 * i);
            masks.carriageReturns |= Bits(_mm_cmpeq_epi8(bytes, carriageReturn), 16 * i);
            masks.ctrlZs |= Bits(_mm_cmpeq_epi8(bytes, ctrlZ), 16 * i);
            if constexpr (WithStarts) {
                masks.blanks |= Bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes), 16 * i);
                masks.firsts |= Bits(_mm_cmpeq_epi8(bytes, wanted), 16 * i);
            }
        }
        return masks;
    }

    // Classify's line feeds, blanks and firsts for a block that is followed by one more byte of
    // the text; true when the block holds no Ctrl-Z and, where crsMatter, no CR that is not
    // followed by an LF (its 65th byte included), which nearly every block of a text is. The two
    // tests share one movemask for the block: the carriage-return and Ctrl-Z masks are left to
    // Classify for the rare block that needs them.
    template <bool WithStarts>
    static bool ClassifyQuiet(const char* block, char first, bool crsMatter,
                              BlockMasks& masks) noexcept {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
        const __m128i blank = _mm_set1_epi8(32);
        const __m128i wanted = _mm_set1_epi8(first);
        masks = BlockMasks{0, 0, 0, 0, 0};
        __m128i rare = _mm_setzero_si128();
        for (unsigned i = 0; i < 4; ++i) {
            const char* const at = block + std::size_t{16} * i;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            masks.lineFeeds |= Bits(_mm_cmpeq_epi8(bytes, lineFeed), 16 * i);
            rare = _mm_or_si128(rare, _mm_cmpeq_epi8(bytes, ctrlZ));
            if (crsMatter) {
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
                rare = _mm_or_si128(rare, _mm_andnot_si128(_mm_cmpeq_epi8(next, lineFeed),
                                                           _mm_cmpeq_epi8(bytes, carriageReturn)));
            }
            if constexpr (WithStarts) {
                masks.blanks |= Bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes), 16 * i);
                masks.firsts |= Bits(_mm_cmpeq_epi8(bytes, wanted), 16 * i);
            }
        }
        return _mm_movemask_epi8(rare) == 0;
    }
};

struct Avx2Block {
    QUILLMERE_AVX2 static std::uint64_t Bits(__m256i lowEqual, __m256i highEqual) noexcept {
        return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(lowEqual))} |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(highEqual))} << 32;
    }

    // The blanks and the first bytes of the block's two halves.
    QUILLMERE_AVX2 static void TakeStarts(__m256i low, __m256i high, char first,
                                          BlockMasks& masks) noexcept {
        const __m256i blank = _mm256_set1_epi8(32);
        const __m256i wanted = _mm256_set1_epi8(first);
        masks.blanks = Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(low, blank), low),
                            _mm256_cmpeq_epi8(_mm256_min_epu8(high, blank), high));
        masks.firsts = Bits(_mm256_cmpeq_epi8(low, wanted), _mm256_cmpeq_epi8(high, wanted));
    }

    template <bool WithStarts>
    QUILLMERE_AVX2 static BlockMasks Classify(const char* block, char first) noexcept {
        const __m256i lineFeed = _mm256_set1_epi8('\n');
        const __m256i carriageReturn = _mm256_set1_epi8('\r');
        const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        BlockMasks masks{
            Bits(_mm256_cmpeq_epi8(low, lineFeed), _mm256_cmpeq_epi8(high, lineFeed)),
            Bits(_mm256_cmpeq_epi8(low, carriageReturn), _mm256_cmpeq_epi8(high, carriageReturn)),
            Bits(_mm256_cmpeq_epi8(low, ctrlZ), _mm256_cmpeq_epi8(high, ctrlZ)), 0, 0};
        if constexpr (WithStarts)
            TakeStarts(low, high, first, masks);
        return masks;
    }

    // As Sse2Block::ClassifyQuiet.
    template <bool WithStarts>
    QUILLMERE_AVX2 static bool ClassifyQuiet(const char* block, char first, bool crsMatter,
                                             BlockMasks& masks) noexcept {
        const __m256i lineFeed = _mm256_set1_epi8('\n');
        const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        masks = BlockMasks{
            Bits(_mm256_cmpeq_epi8(low, lineFeed), _mm256_cmpeq_epi8(high, lineFeed)), 0, 0, 0, 0};
        __m256i rare =
            _mm256_or_si256(_mm256_cmpeq_epi8(low, ctrlZ), _mm256_cmpeq_epi8(high, ctrlZ));
        if (crsMatter) {
            const __m256i carriageReturn = _mm256_set1_epi8('\r');
            const __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1));
            const __m256i highNext =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 33));
            rare = _mm256_or_si256(
                rare,
                _mm256_or_si256(_mm256_andnot_si256(_mm256_cmpeq_epi8(lowNext, lineFeed),
                                                    _mm256_cmpeq_epi8(low, carriageReturn)),
                                _mm256_andnot_si256(_mm256_cmpeq_epi8(highNext, lineFeed),
                                                    _mm256_cmpeq_epi8(high, carriageReturn))));
        }
        if constexpr (WithStarts)
            TakeStarts(low, high, first, masks);
        return _mm256_testz_si256(rare, rare) != 0;
    }
};

struct Avx512Block {
    template <bool WithStarts>
    QUILLMERE_AVX512 static BlockMasks Classify(const char* block, char first) noexcept {
        const __m512i bytes = _mm512_loadu_si512(block);
        BlockMasks masks{_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
                         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
                         _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(kCtrlZ)), 0, 0};
        if constexpr (WithStarts) {
            masks.blanks = _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(32));
            masks.firsts = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(first));
        }
        return masks;
    }
};
#endif

// ClassifyQuiet for the widths whose masks cost next to nothing to take (one instruction each with
// AVX-512; the portable loop takes them all at once): Classify, then the test on its masks.
template <typename Block, bool WithStarts>
[[gnu::always_inline]] inline bool
ClassifyQuietFromMasks(const char* block, char first, bool crsMatter, BlockMasks& masks) noexcept {
    masks = Block::template Classify<WithStarts>(block, first);
    if (masks.ctrlZs != 0)
        return false;
    if (!crsMatter)
        return true;
    return (masks.carriageReturns & ~LineFeedsNext(masks, block)) == 0;
}

template <typename Block, bool WithStarts>
[[gnu::always_inline]] inline bool ClassifyQuiet(const char* block, char first, bool crsMatter,
                                                 BlockMasks& masks) noexcept {
    if constexpr (requires {
                      Block::template ClassifyQuiet<WithStarts>(block, first, crsMatter, masks);
                  })
        return Block::template ClassifyQuiet<WithStarts>(block, first, crsMatter, masks);
    else
        return ClassifyQuietFromMasks<Block, WithStarts>(block, first, crsMatter, masks);
}

// Classify for the blocks ClassifyQuiet leaves over: the last of a buffer, and the rare one with
// a Ctrl-Z or a lone CR. With SSE2 not inlined: inlined, its compares were merged with the quiet
// ones, and in SSE2's sixteen registers the merged ones no longer fitted, so every block paid for
// both. The wider ones keep it inlined, as a call in the loop had them set up their constants
// again for every block.
template <typename Block, bool WithStarts>
[[gnu::noinline]] BlockMasks ClassifyOutOfLine(const char* block, char first) noexcept {
    return Block::template Classify<WithStarts>(block, first);
}

template <typename Block, bool WithStarts>
[[gnu::always_inline]] inline BlockMasks ClassifyInFull(const char* block, char first) noexcept {
#ifdef QUILLMERE_X86_VECTORS
    if constexpr (std::is_same_v<Block, Sse2Block>)
        return ClassifyOutOfLine<Block, WithStarts>(block, first);
#endif
    return Block::template Classify<WithStarts>(block, first);
}

// Where lines begin with the first byte in a block, from its blanks, LFs and first bytes (see the
// pass below); carry comes in from the block before and goes out to the next.
[[gnu::always_inline]] inline std::uint64_t StartsInBlock(std::uint64_t blanks, std::uint64_t lf,
                                                          std::uint64_t firsts,
                                                          std::uint64_t& carry) noexcept {
    // The LFs are blanks too: of the two additions, at most one overflows.
    std::uint64_t sum;
    const bool overflow = __builtin_add_overflow(blanks, lf, &sum);
    const bool overflowAgain = __builtin_add_overflow(sum, carry, &sum);
    carry = (overflow || overflowAgain) ? 1 : 0;
    return sum & ~blanks & firsts;
}

// The pass, 64 bytes a block whatever the width, so every width writes the same words.
//
// Where lines begin follows from the blanks and the LFs by one addition: each LF (and the
// beginning of the text) is a carry that runs through the blanks after it and comes to rest on
// the first byte above 32, which begins a line. Several carries into one run of blanks leave their
// other bits inside the run, where the blanks mask them out; a carry out of bit 63 goes on into
// the next block.
template <typename Block, bool WithStarts>
[[gnu::always_inline]] inline LineEndMarks MarkWith(const char* bytes, std::size_t size,
                                                    std::uint64_t* lineFeeds,
                                                    LineStarts starts) noexcept {
    std::size_t textSize = size;
    std::size_t firstLoneCr = 0;
    bool loneCrFound = false;
    bool carriedCr = false;       // the block before ends in a CR, whose follower is in this block
    std::uint64_t startCarry = 1; // the text begins where a line may begin
    const std::size_t blocks = (size + 63) / 64;
    std::size_t written = 0;
    const char first = WithStarts ? starts.first : 0;
    while (written < blocks) {
        const std::size_t k = written++;
        const std::size_t valid = size - 64 * k;
        // A block followed by more text, with no Ctrl-Z in it and no CR but before an LF, needs
        // none of the rules below for those two (and a CR in its last byte is followed by an LF).
        if (valid > 64 && !carriedCr) {
            BlockMasks quiet;
            if (ClassifyQuiet<Block, WithStarts>(bytes + 64 * k, first, !loneCrFound, quiet)) {
                lineFeeds[k] = quiet.lineFeeds;
                if constexpr (WithStarts)
                    starts.marks[k] =
                        StartsInBlock(quiet.blanks, quiet.lineFeeds, quiet.firsts, startCarry);
                continue;
            }
        }
        const BlockMasks masks = ClassifyInFull<Block, WithStarts>(bytes + 64 * k, first);
        std::uint64_t keep = valid >= 64 ? kAll : (std::uint64_t{1} << valid) - 1;
        const std::uint64_t ctrlZs = masks.ctrlZs & keep;
        if (ctrlZs != 0)
            keep = (std::uint64_t{1} << std::countr_zero(ctrlZs)) - 1;
        const std::uint64_t lf = masks.lineFeeds & keep;
        lineFeeds[k] = lf;
        if constexpr (WithStarts)
            starts.marks[k] = StartsInBlock(masks.blanks, lf, masks.firsts, startCarry) & keep;
        if (!loneCrFound) {
            const std::uint64_t cr = masks.carriageReturns & keep;
            // A CR in bit 63 is judged with the next block, which holds its follower.
            const std::uint64_t lone = cr & ~(lf >> 1) & (kAll >> 1);
            if (carriedCr && (lf & 1) == 0) {
                firstLoneCr = 64 * k - 1;
                loneCrFound = true;
            } else if (lone != 0) {
                firstLoneCr = 64 * k + static_cast<std::size_t>(std::countr_zero(lone));
                loneCrFound = true;
            }
            carriedCr = (cr >> 63) != 0;
        }
        if (ctrlZs != 0) {
            textSize = 64 * k + static_cast<std::size_t>(std::countr_zero(ctrlZs));
            break;
        }
    }
    if (!loneCrFound)
        firstLoneCr = carriedCr ? textSize - 1 : textSize;
    const std::uint64_t end = std::uint64_t{1} << (textSize % 64);
    if (textSize / 64 >= written)
        lineFeeds[textSize / 64] = 0;
    lineFeeds[textSize / 64] |= end;
    if constexpr (WithStarts) {
        if (textSize / 64 >= written)
            starts.marks[textSize / 64] = 0;
        starts.marks[textSize / 64] |= end;
    }
    return {textSize, firstLoneCr};
}

#ifdef QUILLMERE_X86_VECTORS
QUILLMERE_AVX2 LineEndMarks MarkWithAvx2(const char* bytes, std::size_t size,
                                         std::uint64_t* lineFeeds) noexcept {
    return MarkWith<Avx2Block, false>(bytes, size, lineFeeds, {});
}

QUILLMERE_AVX512 LineEndMarks MarkWithAvx512(const char* bytes, std::size_t size,
                                             std::uint64_t* lineFeeds) noexcept {
    return MarkWith<Avx512Block, false>(bytes, size, lineFeeds, {});
}

QUILLMERE_AVX512 LineEndMarks MarkStartsWithAvx512(const char* bytes, std::size_t size,
                                                   std::uint64_t* lineFeeds,
                                                   LineStarts starts) noexcept {
    return MarkWith<Avx512Block, true>(bytes, size, lineFeeds, starts);
}

QUILLMERE_AVX2 LineEndMarks MarkStartsWithAvx2(const char* bytes, std::size_t size,
                                               std::uint64_t* lineFeeds,
                                               LineStarts starts) noexcept {
    return MarkWith<Avx2Block, true>(bytes, size, lineFeeds, starts);
}
#endif

} // namespace

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          VectorWidth width) noexcept {
    switch (width) {
#ifdef QUILLMERE_X86_VECTORS
    case VectorWidth::Avx512:
        return MarkWithAvx512(bytes, size, lineFeeds);
    case VectorWidth::Avx2:
        return MarkWithAvx2(bytes, size, lineFeeds);
    case VectorWidth::Sse2:
        return MarkWith<Sse2Block, false>(bytes, size, lineFeeds, {});
#endif
    default:
        return MarkWith<PortableBlock, false>(bytes, size, lineFeeds, {});
    }
}

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds) noexcept {
    static const VectorWidth widest = ChosenVectorWidth();
    return MarkLineEnds(bytes, size, lineFeeds, widest);
}

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          LineStarts starts, VectorWidth width) noexcept {
    switch (width) {
#ifdef QUILLMERE_X86_VECTORS
    case VectorWidth::Avx512:
        return MarkStartsWithAvx512(bytes, size, lineFeeds, starts);
    case VectorWidth::Avx2:
        return MarkStartsWithAvx2(bytes, size, lineFeeds, starts);
    case VectorWidth::Sse2:
        return MarkWith<Sse2Block, true>(bytes, size, lineFeeds, starts);
#endif
    default:
        return MarkWith<PortableBlock, true>(bytes, size, lineFeeds, starts);
    }
}

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          LineStarts starts) noexcept {
    static const VectorWidth widest = ChosenVectorWidth();
    return MarkLineEnds(bytes, size, lineFeeds, starts, widest);
}

} // namespace quillmere::conversion
