#include "conversion/VectorWidth.h"

#include "conversion/X86Vectors.h"

namespace quillmere::conversion {

std::vector<VectorWidth> AvailableVectorWidths() {
    std::vector<VectorWidth> widths{VectorWidth::Portable};
#ifdef QUILLMERE_X86_VECTORS
    widths.push_back(VectorWidth::Sse2);
    if (__builtin_cpu_supports("avx2"))
        widths.push_back(VectorWidth::Avx2);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw"))
        widths.push_back(VectorWidth::Avx512);
#endif
    return widths;
}

} // namespace quillmere::conversion
