/*
 * Runs commands through the system shell and quotes text for it.
 */
#include "tests/conversion/Shell.h"

#include <cstdlib>
#include <sys/wait.h>

namespace quillmere::testing {

const char* const kShellNullDevice = "/dev/null";

int RunShellCommand(const std::string& command) {
    const int raw = std::system(command.c_str());
    // A shell ended by a signal has no exit status and gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ShellQuoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace quillmere::testing
