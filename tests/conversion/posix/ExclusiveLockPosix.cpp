/*
 * Holds an exclusive flock on an existing file for the object's lifetime.
 */
#include "tests/conversion/TempFolder.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillmere::testing {

ExclusiveLock::ExclusiveLock(const std::string& path) : handle_(::open(path.c_str(), O_RDWR)) {
    if (handle_ < 0 || ::flock(static_cast<int>(handle_), LOCK_EX) != 0)
        throw std::runtime_error("cannot lock " + path);
}

// Closing the last descriptor of this open drops the flock, without LOCK_UN.
ExclusiveLock::~ExclusiveLock() {
    ::close(static_cast<int>(handle_));
}

} // namespace quillmere::testing
