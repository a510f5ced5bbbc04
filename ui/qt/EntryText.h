#pragma once

#include <QString>
#include <string_view>

namespace quillmere::ui {

// The text an entry's bytes show as, without losing any byte: every well-formed UTF-8 sequence
// becomes its character, and every other byte (a stray continuation byte, a truncated, overlong or
// surrogate sequence, 0xF5..0xFF) becomes the Latin-1 character of the same value, after which
// decoding goes on with the next byte. Plain ASCII comes out unchanged; empty gives empty.
QString EntryText(std::string_view bytes);

// EntryText(bytes) appended to text, without a string of its own in between: a list of many
// entries is built this way.
void AppendEntryText(std::string_view bytes, QString& text);

} // namespace quillmere::ui
