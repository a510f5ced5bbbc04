#include "conversion/SystemErrorCode.h"

#include <cerrno>

namespace quillmere::conversion {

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
    default:
        return systemError;
    }
}

} // namespace quillmere::conversion
