#pragma once

namespace quillmere::conversion {

// Maps the platform's own error number (errno on POSIX, GetLastError() on Windows) onto the codes
// EInOutError carries. On Windows this is the identity. On POSIX: ENOENT -> 2;
// ENOTDIR, ENAMETOOLONG, ELOOP -> 3; EMFILE, ENFILE -> 4; EACCES, EPERM -> 5; EWOULDBLOCK
// (a lock held by another program) -> 32; any other errno N stays N.
int ErrorCodeFromSystem(int systemError) noexcept;

// The code for a file that another program holds locked for writing.
inline constexpr int kSharingViolation = 32;

} // namespace quillmere::conversion
