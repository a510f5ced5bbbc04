/*
 * Builds the error box's text by decoding path and message like entry bytes; the exception
 * overload only extracts those two parts and passes them on.
 */
#include "ui/common/ErrorBox.h"

#include "ui/common/EntryText.h"

#include "conversion/EInOutError.h"

namespace quillmere::ui::common {

std::u16string ErrorBoxMessage(std::string_view path, std::string_view failureMessage) {
    std::u16string text;
    if (!path.empty()) {
        AppendEntryText(path, text);
        text += u"\n\n";
    }
    AppendEntryText(conversion::WithClosingFullStop(failureMessage), text);
    return text;
}

std::u16string ErrorBoxMessage(const std::exception& failure) {
    return ErrorBoxMessage(conversion::FailurePath(failure), conversion::FailureMessage(failure));
}

} // namespace quillmere::ui::common
