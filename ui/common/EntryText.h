#pragma once

#include <string>
#include <string_view>

namespace quillmere::ui::common {

// The text an entry's bytes show as, in UTF-16, without losing any byte: every well-formed UTF-8
// sequence becomes its character, and every other byte (a stray continuation byte, a truncated,
// overlong or surrogate sequence, 0xF5..0xFF) becomes the character it stands for in the
// platform's legacy code page - the ANSI code page on Windows, Latin-1 elsewhere - after which
// decoding goes on with the next byte. Plain ASCII comes out unchanged; empty gives empty.
std::u16string EntryText(std::string_view bytes);

// EntryText(bytes) appended to text, without a string of its own in between: a list of many
// entries is built this way.
void AppendEntryText(std::string_view bytes, std::u16string& text);

// The character a single byte that is no part of a UTF-8 sequence shows as.
char16_t LegacyCharacter(unsigned char byte);

} // namespace quillmere::ui::common
