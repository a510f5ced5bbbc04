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

// Where lines that begin with one byte begin, for a line scanner that passes over the others.
struct LineStarts {
    char first;           // the byte looked for; above 32
    std::uint64_t* marks; // LineEndWords(size) words
};

// The same pass, which also sets bit i of starts.marks for every line of the text that begins
// with starts.first at bytes[i], as the line scanner reads lines: a line begins at the first
// byte above 32 of the text, and at the first byte above 32 after each LF. Like lineFeeds, the
// marks have one more bit at textSize and no other bits.
LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          LineStarts starts) noexcept;
LineEndMarks MarkLineEnds(const char* bytes, std::size_t size, std::uint64_t* lineFeeds,
                          LineStarts starts, VectorWidth width) noexcept;

} // namespace quillmere::conversion
