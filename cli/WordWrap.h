#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::cli {

// The text's words laid out in lines of at most width columns, each beginning with indent
// spaces and ending in "\n"; words are the runs between spaces (one byte a column: help texts
// are ASCII). A line breaks only between words, never inside one: a word longer than the room
// beside the indent stands alone on its line, which is then wider. Runs of spaces between words
// become one; "\n" in the text ends a line where it stands, and empty lines are left out. A text
// of nothing but spaces and line ends gives "".
std::string WrapWords(std::string_view text, std::size_t width, std::size_t indent);

} // namespace quillmere::cli
