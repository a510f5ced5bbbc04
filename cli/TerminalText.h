#pragma once

#include <string>
#include <string_view>

namespace quillmere::cli {

// Bytes as they may be shown on a terminal: every control character becomes "?", as ls does, so
// that an entry or a path cannot move the cursor, clear the screen or retitle the window. Those
// are the bytes below 32 and 127, the C1 controls encoded in UTF-8 (C2 80 to C2 9F, one "?"
// each) and, but on Windows, the bytes 0x80 to 0x9F that are no part of a UTF-8 character (C1
// controls to a terminal not in UTF-8). Every other byte stays as it is; the result is never
// longer than the bytes.
std::string ForTerminal(std::string_view bytes);

} // namespace quillmere::cli
