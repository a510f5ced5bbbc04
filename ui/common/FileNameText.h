#pragma once

#include <string>
#include <string_view>

namespace quillmere::ui::common {

// A file name's bytes as a path field holds them, and back, without losing a byte. Linux file
// names are bytes, mostly UTF-8 but not always (a folder copied from an old CD or archive may hold
// Latin-1 or CP1251 names). Every well-formed UTF-8 sequence becomes its character; every other
// byte b becomes the lone surrogate U+DC00 + b, which no typed text contains and which
// FileNameBytes turns back into b. So FileNameBytes(FileNameText(x)) == x for all bytes x, and
// text the user types (no lone surrogates) becomes its UTF-8.
std::u16string FileNameText(std::string_view bytes);
std::string FileNameBytes(std::u16string_view text);

} // namespace quillmere::ui::common
