#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {

// The two calls that move torvix.ini, its backup and its new version into place. They go through
// this table so that a test can make them fail half-way, as a crash of the file system or a
// virus scanner holding the file would: nothing else makes Windows fail between the two moves
// on purpose. The program itself never changes them.
struct FileMoves {
    BOOL(WINAPI* replaceFile)
    (LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID exclude,
     LPVOID reserved) = ReplaceFileW;
    BOOL(WINAPI* moveFile)(LPCWSTR from, LPCWSTR to, DWORD flags) = MoveFileExW;
};

// The table FileRewrite uses.
inline FileMoves& CurrentFileMoves() {
    static FileMoves moves;
    return moves;
}

} // namespace quillmere::conversion
