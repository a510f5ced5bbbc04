#pragma once

#include <string>
#include <string_view>

namespace quillmere::testing {

// The platform's command shell, as std::system reaches it: sh on POSIX, cmd on Windows.

// Runs the command and gives its exit status; -1 when it did not exit by itself.
int RunShellCommand(const std::string& command);

// The text as one word of a command, whatever blanks it holds (no quote characters inside).
std::string ShellQuoted(std::string_view text);

// The path that reads as empty input: /dev/null or NUL.
extern const char* const kShellNullDevice;

} // namespace quillmere::testing
