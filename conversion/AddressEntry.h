#pragma once

#include <string_view>

namespace quillmere::conversion {

// The suffix each source puts after the address of its entries ("10.0.0.5:778" + kUT2004Suffix).
// EntryBatch writes the entries.
inline constexpr std::string_view kUT2004Suffix = ",u4=1,,,,";
inline constexpr std::string_view kUT99Suffix = ",ut=1,,,,";
inline constexpr std::string_view kQ3Suffix = ",q3=1,,,,";

} // namespace quillmere::conversion
