/*
 * Converts between UTF-8 and UTF-16 for the Win32 calls. Each direction asks for the length first,
 * then fills a string of just that size.
 */
#include "conversion/platform/win32/WideText.h"

#include <climits>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {

// The W calls take 16-bit units, so wchar_t must be that wide.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

int Length(std::size_t size) {
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

} // namespace

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int length = Length(utf8.size());
    // The explicit length lets the view lack a terminator and keeps one out of the count: "abc"
    // gives 3, not 4.
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), count);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int length = Length(wide.size());
    const int count =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

} // namespace quillmere::conversion
