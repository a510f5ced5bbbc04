#pragma once

#include <string>
#include <string_view>

namespace quillmere::ui::common {

// The error box of a failed run is titled with the application's title.
inline constexpr std::u16string_view kErrorBoxTitle = u"Quillmere";

// What the error box says for a failure's message (bytes, as the conversion raises them): the
// message with its closing full stop, shown as an entry's bytes would be.
std::u16string ErrorBoxMessage(std::string_view failureMessage);

} // namespace quillmere::ui::common
