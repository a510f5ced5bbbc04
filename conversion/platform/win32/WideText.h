#pragma once

#include <string>
#include <string_view>

namespace quillmere::conversion {

// UTF-8 to the UTF-16 the W calls of Windows take, and back: the one conversion for everything
// that talks to Win32. Paths and texts travel through the program as UTF-8, so that a folder
// named in any script reaches the file system unchanged, whatever the system's ANSI code page.
// Invalid input becomes U+FFFD (so a damaged path names no file), never an error; empty gives
// empty; a text longer than INT_MAX units is cut there.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace quillmere::conversion
