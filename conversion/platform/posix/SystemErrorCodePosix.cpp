#include "conversion/SystemErrorCode.h"

#include <cerrno>

namespace quillmere::conversion {

namespace {

// The codes with a message of their own ("File not found", "Disk full", ...). An errno passed
// through unchanged must never land on one of them: EIO is 5 on Linux, and would read as "File
// access denied".
constexpr bool HasMessageOfItsOwn(int code) {
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 100:
    case 101:
    case 106:
        return true;
    default:
        return false;
    }
}

} // namespace

int ErrorCodeFromSystem(int systemError) noexcept {
    switch (systemError) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
        return 5;
    case EWOULDBLOCK:
        return kSharingViolation;
    case EIO:
        return kDeviceIoError;
    default:
        return HasMessageOfItsOwn(systemError) ? kDeviceIoError : systemError;
    }
}

} // namespace quillmere::conversion
