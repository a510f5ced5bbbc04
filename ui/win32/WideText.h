#pragma once

#include "conversion/platform/win32/WideText.h"

#include <string>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// UTF-8 to the UTF-16 the W calls take, and back (conversion/platform/win32/WideText.h).
using conversion::Utf8;
using conversion::Wide;

// The same UTF-16 text in the two types it comes in: wchar_t for the API, char16_t for the code
// shared with the Qt front end. Both are 16 bits wide on Windows.
std::wstring_view AsWide(std::u16string_view text);
std::u16string_view AsUtf16(std::wstring_view text);

// A window's whole text.
std::wstring WindowText(HWND window);

} // namespace quillmere::ui::win32
