#include "tests/conversion/Shell.h"

#include <cerrno>
#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::testing {

const char* const kShellNullDevice = "NUL";

int RunShellCommand(const std::string& command) {
    // cmd /c drops the first and the last quote of a command that starts with one: give it a
    // pair to drop.
    // The command is UTF-8: through _wsystem, names outside the ANSI code page reach the program.
    const std::string quoted = "\"" + command + "\"";
    const int length = static_cast<int>(quoted.size());
    std::wstring wide(static_cast<std::size_t>(
                          MultiByteToWideChar(CP_UTF8, 0, quoted.data(), length, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, quoted.data(), length, wide.data(),
                        static_cast<int>(wide.size()));
    // A -1 with errno set means cmd.exe itself did not start and the command never ran; Wine
    // refuses a new process now and then on a busy machine, so that is tried again.
    int status = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        errno = 0;
        status = _wsystem(wide.c_str());
        if (status != -1 || errno == 0)
            break;
        Sleep(200);
    }
    return status;
}

std::string ShellQuoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace quillmere::testing
