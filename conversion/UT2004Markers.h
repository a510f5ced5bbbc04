#pragma once

#include "conversion/VectorWidth.h"

#include <cstdint>
#include <string_view>

namespace quillmere::conversion {

// Where the four markers of a UT2004 favourite line first stand, as FirstPos gives them (1-based,
// 0 when absent), each searched for on its own in the whole line:
//   Favorites=(ServerID=0,IP="10.0.0.5",Port=7777,QueryPort=7778,ServerName="...")
struct UT2004Markers {
    std::int64_t hostStart; // IP="
    std::int64_t hostEnd;   // ",Port
    std::int64_t portStart; // QueryPort=
    std::int64_t portEnd;   // ,ServerName
};

// All four in one walk over the line, a vector at a time. The line must be followed by
// LineScanner::kReadableAfterLine readable bytes, as every line a LineScanner gives is: the walk
// loads whole vectors past its end and ignores what lies there.
UT2004Markers FindUT2004Markers(std::string_view line) noexcept;

// The FindUT2004Markers of the ChosenVectorWidth(), chosen once: for a reader that calls it for
// every favourite line.
using UT2004MarkerSearch = UT2004Markers (*)(std::string_view line) noexcept;
UT2004MarkerSearch WidestUT2004MarkerSearch() noexcept;

// The same with a given width; the portable one is four FirstPos searches and needs no bytes
// after the line. For tests and fuzzing, which hold the widths against each other.
UT2004Markers FindUT2004Markers(std::string_view line, VectorWidth width) noexcept;

} // namespace quillmere::conversion
