#pragma once

#include <string>

namespace quillmere::conversion {

// A path as the W calls of the file services take it. Paths travel through the conversion as
// UTF-8, so that a folder named in any script reaches the file system unchanged, whatever the
// system's ANSI code page. Bytes that are not UTF-8 become U+FFFD and so name no file.
std::wstring WidePath(const std::string& utf8Path);

} // namespace quillmere::conversion
