#pragma once

#include "conversion/VectorWidth.h"

#include <cstddef>
#include <cstdint>

namespace quillmere::conversion {

// One pass over a buffer of text that finds everything the line scanner needs to know about it:
// where the LFs stand, where a Ctrl-Z (26) cuts the text short, and where the first CR stands
// that is not directly followed by an LF. Lines that end before that CR can then be handed out
// without looking at their bytes again.

struct LineEndMarks {
    std::size_t textSize;    // the bytes before the first Ctrl-Z; all of them when there is none
    std::size_t firstLoneCr; // the first CR in those bytes not followed by an LF in them, or
                             // textSize; a CR as their last byte counts as one
};

// The number of 64-bit words MarkLineEnds writes for size bytes.
constexpr std::size_t LineEndWords(std::size_t size) noexcept {
    return size / 64 + 1;
}

// Sets bit i of lineFeeds (bit i % 64 of word i / 64) for every LF at bytes[i] with i below the
// returned textSize, and one more bit at textSize itself, so that a search for the next LF always
// stops there. Clears all other bits of the first LineEndWords(size) words.
// bytes must be readable up to size rounded up to a multiple of 64 (what lies past size is not
// looked at).
LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds) noexcept;

// The same with a given width; for tests and fuzzing, which hold the widths against each other.
LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          VectorWidth width) noexcept;

} // namespace quillmere::conversion
