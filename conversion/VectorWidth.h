#pragma once

#include <vector>

namespace quillmere::conversion {

// How many bytes at a time the vector searches look at. Each search has a version of every width;
// the widest the processor runs is chosen on the search's first call, and tests and fuzzers hold
// the versions against each other.
enum class VectorWidth { Portable, Sse2, Avx2, Avx512 };

// The widths this processor can run, the portable one first and the widest last.
std::vector<VectorWidth> AvailableVectorWidths();

} // namespace quillmere::conversion
