#pragma once

namespace quillmere::conversion {

// Maps the platform's own error number (errno on POSIX, GetLastError() on Windows) onto the codes
// EInOutError carries. On Windows this is the identity. On POSIX: ENOENT -> 2;
// ENOTDIR, ENAMETOOLONG, ELOOP -> 3; EMFILE, ENFILE -> 4; EACCES, EPERM -> 5; EWOULDBLOCK
// (a lock held by another program) -> 32; EIO -> 1117. Any other errno N stays N, unless N is
// one of the codes with a message of their own (2, 3, 4, 5, 100, 101, 106: on Linux ESRCH, EINTR,
// ENETDOWN, ENETUNREACH, EISCONN), whose message would name a failure that did not happen: such
// an errno gives 1117 too.
int ErrorCodeFromSystem(int systemError) noexcept;

// ERROR_SHARING_VIOLATION: the file is held for writing by another program, or changed while read.
inline constexpr int kSharingViolation = 32;
// ERROR_IO_DEVICE: the device could not perform the read.
inline constexpr int kDeviceIoError = 1117;

} // namespace quillmere::conversion
