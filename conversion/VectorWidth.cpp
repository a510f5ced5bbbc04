/*
 * Picks the vector width once per process: the widest the processor runs, unless an environment
 * variable names a narrower one. The available widths are listed narrowest first, so the last one
 * caps the request.
 */
#include "conversion/VectorWidth.h"

#include "conversion/X86Vectors.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace quillmere::conversion {

std::vector<VectorWidth> AvailableVectorWidths() {
    std::vector<VectorWidth> widths{VectorWidth::Portable};
#ifdef QUILLMERE_X86_VECTORS
    widths.push_back(VectorWidth::Sse2);
    if (__builtin_cpu_supports("avx2"))
        widths.push_back(VectorWidth::Avx2);
    // AVX2 is required as well, so that a listed width implies the narrower ones, which the
    // std::min in VectorWidthAskedFor relies on.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw"))
        widths.push_back(VectorWidth::Avx512);
#endif
    return widths;
}

VectorWidth VectorWidthAskedFor(const char* setting, VectorWidth widest) noexcept {
    // Unset and unknown settings both give the widest; the match is case-sensitive, so "AVX2"
    // counts as unknown.
    if (setting == nullptr)
        return widest;
    const std::string_view name(setting);
    VectorWidth asked;
    if (name == "avx512")
        asked = VectorWidth::Avx512;
    else if (name == "avx2")
        asked = VectorWidth::Avx2;
    else if (name == "sse2")
        asked = VectorWidth::Sse2;
    else if (name == "plain")
        asked = VectorWidth::Portable;
    else
        return widest;
    // The widths are ordered narrowest first, and a processor that runs one runs every narrower.
    return std::min(asked, widest);
}

VectorWidth ChosenVectorWidth() {
    // Initialised on the first call; later changes to the environment have no effect.
    static const VectorWidth chosen =
        VectorWidthAskedFor(std::getenv("QUILLMERE_VECTOR_WIDTH"), AvailableVectorWidths().back());
    return chosen;
}

} // namespace quillmere::conversion
