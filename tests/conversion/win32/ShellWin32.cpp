#include "tests/conversion/Shell.h"

#include <cstdlib>

namespace quillmere::testing {

const char* const kShellNullDevice = "NUL";

int RunShellCommand(const std::string& command) {
    // cmd /c drops the first and the last quote of a command that starts with one: give it a
    // pair to drop.
    return std::system(("\"" + command + "\"").c_str());
}

std::string ShellQuoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace quillmere::testing
