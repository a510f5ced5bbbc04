/*
 * Views UTF-16 text as either character type without copying, so a view lasts only as long as its
 * source.
 */
#include "ui/win32/WideText.h"

namespace quillmere::ui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

std::u16string_view AsUtf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring WindowText(HWND window) {
    // One extra place for the terminator, which copied leaves out: five characters need six, then
    // shrink to five.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace quillmere::ui::win32
