#include "tests/conversion/TempFolder.h"

#include <stdexcept>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::testing {

ExclusiveLock::ExclusiveLock(const std::string& path) {
    // What an editor or the running game does: open for writing, let others only read.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open for writing " + path);
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

ExclusiveLock::~ExclusiveLock() {
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace quillmere::testing
