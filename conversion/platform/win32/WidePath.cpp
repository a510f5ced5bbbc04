/*
 * Turns a UTF-8 path into UTF-16 in two calls, the first to count the units and the second to fill
 * them.
 */
#include "conversion/platform/win32/WidePath.h"

#include <climits>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {

std::wstring WidePath(const std::string& utf8Path) {
    // The call takes its length as an int; a longer path gives an empty result instead of a cut
    // one, which could name another file.
    if (utf8Path.empty() || utf8Path.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(utf8Path.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), length, wide.data(), count);
    return wide;
}

} // namespace quillmere::conversion
