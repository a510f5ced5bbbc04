#pragma once

#include <vector>

namespace quillmere::conversion {

// How many bytes at a time the vector searches look at. Each search has a version of every width;
// the one ChosenVectorWidth() names is used, and tests and fuzzers hold the versions against each
// other.
enum class VectorWidth { Portable, Sse2, Avx2, Avx512 };

// The widths this processor can run, the portable one first and the widest last.
std::vector<VectorWidth> AvailableVectorWidths();

// The width every search uses in this process: the widest the processor runs, unless the
// environment variable QUILLMERE_VECTOR_WIDTH names a narrower one (avx512, avx2, sse2 or plain),
// so that one machine can measure every version. Read once, on the first call.
VectorWidth ChosenVectorWidth();

// The width a setting of QUILLMERE_VECTOR_WIDTH asks for, given the widest the processor runs:
// never wider than that one, whatever is asked; the widest for no setting or an unknown one.
VectorWidth VectorWidthAskedFor(const char* setting, VectorWidth widest) noexcept;

} // namespace quillmere::conversion
