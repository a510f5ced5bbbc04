#include "cli/WindowsConsole.h"

#include "cli/ConsoleTextBuffer.h"
#include "conversion/platform/win32/WideText.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>

namespace quillmere::cli {

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool WriteWide(HANDLE console, std::u16string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        // A console takes a limited amount in one call; the rest follows in further calls.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 16384));
        if (!WriteConsoleW(console, text.data(), count, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// Routes the stream to its console for the rest of the program, or leaves it as it is.
void RouteToConsole(std::ostream& stream, std::FILE* file) {
    if (!IsConsole(file))
        return;
    std::fflush(file);
    HANDLE console = HandleOf(file);
    // Lives as long as the program: the standard streams are written to until the very end.
    static_cast<void>(stream.rdbuf(new ConsoleTextBuffer(
        [console](std::u16string_view text) { return WriteWide(console, text); })));
}

} // namespace

bool IsConsole(std::FILE* stream) {
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool WriteToConsole(std::FILE* stream, std::string_view utf8) {
    std::fflush(stream);
    const std::wstring wide = conversion::Wide(utf8);
    return WriteWide(
        HandleOf(stream),
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

void WriteStandardStreamsToConsoles() {
    RouteToConsole(std::cout, stdout);
    RouteToConsole(std::cerr, stderr);
}

} // namespace quillmere::cli
