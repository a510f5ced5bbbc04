#pragma once

#include <cstdio>
#include <string_view>

namespace quillmere::cli {

// Windows only. Whether the stream is a console (not a pipe, a file or NUL).
bool IsConsole(std::FILE* stream);

// Writes UTF-8 text to the console behind the stream in UTF-16 (WriteConsoleW), so that it shows
// as written whatever the console's code page. False when that failed.
bool WriteToConsole(std::FILE* stream, std::string_view utf8);

// From here on, std::cout and std::cerr write to a console in UTF-16 (ConsoleTextBuffer and
// WriteToConsole), each only when it is one; to a pipe or a file they write UTF-8 bytes as before.
// Call once, before anything is written.
void WriteStandardStreamsToConsoles();

} // namespace quillmere::cli
