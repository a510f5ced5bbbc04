/*
 * Shows a failure in a modal message box; the exception overload only makes the text and passes it
 * to the other, which widens it and shows it.
 */
#include "ui/win32/ErrorBox.h"

#include "ui/common/ErrorBox.h"
#include "ui/win32/WideText.h"

#include <string>

namespace quillmere::ui::win32 {

void ShowErrorBox(HWND owner, const std::exception& failure) {
    ShowErrorBox(owner, common::ErrorBoxMessage(failure));
}

void ShowErrorBox(HWND owner, const std::u16string& text) {
    const std::wstring title(AsWide(common::kErrorBoxTitle));
    MessageBoxW(owner, std::wstring(AsWide(text)).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

} // namespace quillmere::ui::win32
