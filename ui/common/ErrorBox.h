#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace quillmere::ui::common {

// The error box of a failed run is titled with the application's title.
inline constexpr std::u16string_view kErrorBoxTitle = u"Quillmere";

// What the error box says for a failure: the file it names on a line of its own, a blank line,
// then the message with its closing full stop, as the command line says both on one line
// ("path: I/O error 32."). Without a file (an empty path), the message alone. The path and the
// message are bytes as the conversion raises them (paths in UTF-8 on Windows), shown as an
// entry's bytes would be, so that no byte of a name that is not UTF-8 is lost.
std::u16string ErrorBoxMessage(std::string_view path, std::string_view failureMessage);

// ErrorBoxMessage of the failure's FailurePath and FailureMessage.
std::u16string ErrorBoxMessage(const std::exception& failure);

} // namespace quillmere::ui::common
