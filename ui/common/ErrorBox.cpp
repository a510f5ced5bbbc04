#include "ui/common/ErrorBox.h"

#include "ui/common/EntryText.h"

#include "conversion/EInOutError.h"

namespace quillmere::ui::common {

std::u16string ErrorBoxMessage(std::string_view failureMessage) {
    return EntryText(conversion::WithClosingFullStop(failureMessage));
}

} // namespace quillmere::ui::common
