#include "conversion/LineEnds.h"

#include "conversion/X86Vectors.h"

#include <bit>

namespace quillmere::conversion {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Bit i of each mask: byte i of a block of 64 is that byte.
struct BlockMasks {
    std::uint64_t lineFeeds;
    std::uint64_t carriageReturns;
    std::uint64_t ctrlZs;
};

struct PortableBlock {
    static BlockMasks Classify(const char* block) noexcept {
        BlockMasks masks{0, 0, 0};
        for (unsigned i = 0; i < 64; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            masks.lineFeeds |= block[i] == '\n' ? bit : 0;
            masks.carriageReturns |= block[i] == '\r' ? bit : 0;
            masks.ctrlZs |= block[i] == kCtrlZ ? bit : 0;
        }
        return masks;
    }
};

#ifdef QUILLMERE_X86_VECTORS
struct Sse2Block {
    static BlockMasks Classify(const char* block) noexcept {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
        const auto bits = [](__m128i equal, unsigned shift) {
            return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << shift;
        };
        BlockMasks masks{0, 0, 0};
        for (unsigned i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
            masks.lineFeeds |= bits(_mm_cmpeq_epi8(bytes, lineFeed), 16 * i);
            masks.carriageReturns |= bits(_mm_cmpeq_epi8(bytes, carriageReturn), 16 * i);
            masks.ctrlZs |= bits(_mm_cmpeq_epi8(bytes, ctrlZ), 16 * i);
        }
        return masks;
    }
};

struct Avx2Block {
    QUILLMERE_AVX2 static std::uint64_t Bits(__m256i lowEqual, __m256i highEqual) noexcept {
        return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(lowEqual))} |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(highEqual))} << 32;
    }

    QUILLMERE_AVX2 static BlockMasks Classify(const char* block) noexcept {
        const __m256i lineFeed = _mm256_set1_epi8('\n');
        const __m256i carriageReturn = _mm256_set1_epi8('\r');
        const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        return {
            Bits(_mm256_cmpeq_epi8(low, lineFeed), _mm256_cmpeq_epi8(high, lineFeed)),
            Bits(_mm256_cmpeq_epi8(low, carriageReturn), _mm256_cmpeq_epi8(high, carriageReturn)),
            Bits(_mm256_cmpeq_epi8(low, ctrlZ), _mm256_cmpeq_epi8(high, ctrlZ))};
    }
};
#endif

// The pass, 64 bytes a block whatever the width, so every width writes the same words.
template <typename Block>
[[gnu::always_inline]] inline LineEndMarks MarkWith(const char* bytes, std::size_t size,
                                                    std::uint64_t* lineFeeds) noexcept {
    std::size_t textSize = size;
    std::size_t firstLoneCr = 0;
    bool loneCrFound = false;
    bool carriedCr = false; // the block before ends in a CR, whose follower is in this block
    const std::size_t blocks = (size + 63) / 64;
    std::size_t written = 0;
    while (written < blocks) {
        const std::size_t k = written++;
        const BlockMasks masks = Block::Classify(bytes + 64 * k);
        const std::size_t valid = size - 64 * k;
        std::uint64_t keep = valid >= 64 ? kAll : (std::uint64_t{1} << valid) - 1;
        const std::uint64_t ctrlZs = masks.ctrlZs & keep;
        if (ctrlZs != 0)
            keep = (std::uint64_t{1} << std::countr_zero(ctrlZs)) - 1;
        const std::uint64_t lf = masks.lineFeeds & keep;
        lineFeeds[k] = lf;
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
    if (textSize / 64 >= written)
        lineFeeds[textSize / 64] = 0;
    lineFeeds[textSize / 64] |= std::uint64_t{1} << (textSize % 64);
    return {textSize, firstLoneCr};
}

#ifdef QUILLMERE_X86_VECTORS
QUILLMERE_AVX2 LineEndMarks MarkWithAvx2(const char* bytes, std::size_t size,
                                         std::uint64_t* lineFeeds) noexcept {
    return MarkWith<Avx2Block>(bytes, size, lineFeeds);
}
#endif

} // namespace

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          VectorWidth width) noexcept {
    switch (width) {
#ifdef QUILLMERE_X86_VECTORS
    case VectorWidth::Avx2:
        return MarkWithAvx2(bytes, size, lineFeeds);
    case VectorWidth::Sse2:
        return MarkWith<Sse2Block>(bytes, size, lineFeeds);
#endif
    default:
        return MarkWith<PortableBlock>(bytes, size, lineFeeds);
    }
}

LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds) noexcept {
    static const VectorWidth widest = AvailableVectorWidths().back();
    return MarkLineEnds(bytes, size, lineFeeds, widest);
}

} // namespace quillmere::conversion
