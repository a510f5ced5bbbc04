#include "conversion/SystemErrorCode.h"

namespace quillmere::conversion {

// The messages are keyed on the Windows codes themselves.
int ErrorCodeFromSystem(int systemError) noexcept {
    return systemError;
}

} // namespace quillmere::conversion
