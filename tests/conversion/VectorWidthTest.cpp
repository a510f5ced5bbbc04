/*
 * A table passes VectorWidthAskedFor both the setting and the widest width, so the expected
 * results do not hang on the machine, while the second test compares ChosenVectorWidth with the
 * list AvailableVectorWidths gives wherever it runs.
 */
#include "conversion/VectorWidth.h"

#include <gtest/gtest.h>

namespace quillmere::conversion {
namespace {

TEST(VectorWidth, TheSettingNarrowsTheWidthButNeverWidensIt) {
    struct Case {
        // Null means no setting: the widest width comes back unchanged, and a failure prints it as
        // (none).
        const char* setting;
        VectorWidth widest;
        VectorWidth expected;
    };
    const Case cases[] = {
        {nullptr, VectorWidth::Avx512, VectorWidth::Avx512},
        {nullptr, VectorWidth::Sse2, VectorWidth::Sse2},
        {"avx512", VectorWidth::Avx512, VectorWidth::Avx512},
        {"avx2", VectorWidth::Avx512, VectorWidth::Avx2},
        {"sse2", VectorWidth::Avx512, VectorWidth::Sse2},
        {"plain", VectorWidth::Avx512, VectorWidth::Portable},
        {"plain", VectorWidth::Portable, VectorWidth::Portable},
        // Asked for more than the processor runs: the widest it runs.
        {"avx512", VectorWidth::Avx2, VectorWidth::Avx2},
        {"avx2", VectorWidth::Sse2, VectorWidth::Sse2},
        {"sse2", VectorWidth::Portable, VectorWidth::Portable},
        // Unknown or empty settings change nothing; names are taken as written.
        {"", VectorWidth::Avx2, VectorWidth::Avx2},
        {"AVX2", VectorWidth::Avx512, VectorWidth::Avx512},
        {"avx2 ", VectorWidth::Avx512, VectorWidth::Avx512},
        {"neon", VectorWidth::Sse2, VectorWidth::Sse2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorWidthAskedFor(c.setting, c.widest), c.expected)
            << (c.setting ? c.setting : "(none)") << ", widest " << static_cast<int>(c.widest);
}

TEST(VectorWidth, TheChosenWidthIsOneTheProcessorRuns) {
    const auto widths = AvailableVectorWidths();
    // Ends the test here when it fails, since front() and back() on an empty list are undefined.
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), VectorWidth::Portable);
    // Using back() as the upper bound relies on the list ending with its widest width.
    EXPECT_LE(ChosenVectorWidth(), widths.back());
}

} // namespace
} // namespace quillmere::conversion
