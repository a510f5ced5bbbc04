#include "conversion/ReadOnlyFile.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"
#include "conversion/platform/win32/WideText.h"

#include <algorithm>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {

namespace {

[[noreturn]] void ThrowLastError(const std::string& path) {
    const auto error = GetLastError(); // before anything else can overwrite it
    throw EInOutError(ErrorCodeFromSystem(static_cast<int>(error)), path);
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(0), path_(path) {
    // Shared with readers only: the open fails with ERROR_SHARING_VIOLATION (32) while another
    // program holds the file open for writing, and nobody can start writing while we read. A
    // folder fails with ERROR_ACCESS_DENIED, as no FILE_FLAG_BACKUP_SEMANTICS is given.
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        ThrowLastError(path_);
    // A device (NUL, CON, a serial port, a pipe) would never end a run or block it.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        throw EInOutError(ERROR_BAD_FILE_TYPE, path_);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    open_ = true;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (open_)
        CloseHandle(AsHandle(handle_));
}

std::size_t ReadOnlyFile::Read(char* buffer, std::size_t capacity) {
    if (!open_)
        return 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
    DWORD count = 0;
    if (!ReadFile(AsHandle(handle_), buffer, wanted, &count, nullptr))
        ThrowLastError(path_);
    return count;
}

void ReadOnlyFile::Close() {
    if (!open_)
        return;
    open_ = false;
    if (!CloseHandle(AsHandle(handle_)))
        ThrowLastError(path_);
}

} // namespace quillmere::conversion
