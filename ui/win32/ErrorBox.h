#pragma once

#include <exception>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The application's standard handler: the error box of a failure, owned by owner, titled with
// the application's title, with the error icon and an OK button; returns when it is closed.
void ShowErrorBox(HWND owner, const std::exception& failure);
// The same for the box's text (common::ErrorBoxMessage).
void ShowErrorBox(HWND owner, const std::u16string& text);

} // namespace quillmere::ui::win32
