#pragma once

#include <QString>
#include <string_view>

namespace quillmere::ui::qt {

// The text an entry's bytes show as, as a QString: common::EntryText (valid UTF-8 as such, every
// other byte in the platform's legacy code page, Latin-1 on Linux).
QString EntryText(std::string_view bytes);

// EntryText(bytes) appended to text, without a string of its own in between: a list of many
// entries is built this way.
void AppendEntryText(std::string_view bytes, QString& text);

} // namespace quillmere::ui::qt
