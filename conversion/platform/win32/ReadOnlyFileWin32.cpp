#include "conversion/ReadOnlyFile.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"
#include "conversion/platform/win32/WidePath.h"

#include <algorithm>
#include <array>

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

// What tells one version of a file from another: the volume, the file's index on it, its size and
// last write time. Nothing when the handle cannot say.
bool Version(HANDLE file, std::array<std::int64_t, 8>& version) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return false;
    version = {info.dwVolumeSerialNumber,
               info.nFileIndexHigh,
               info.nFileIndexLow,
               info.nFileSizeHigh,
               info.nFileSizeLow,
               info.ftLastWriteTime.dwHighDateTime,
               info.ftLastWriteTime.dwLowDateTime,
               1};
    return true;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(0), path_(path) {
    // Shared with readers only: the open fails with ERROR_SHARING_VIOLATION (32) while another
    // program holds the file open for writing, and nobody can start writing while we read. A
    // folder fails with ERROR_ACCESS_DENIED, as no FILE_FLAG_BACKUP_SEMANTICS is given.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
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
    if (!Version(file, opened_))
        opened_ = {};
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

bool ReadOnlyFile::IsUnchangedAt(const std::string& path) const {
    // Attributes only: that shares with every other handle, this reader's own included.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::array<std::int64_t, 8> now{};
    const bool known = Version(file, now);
    CloseHandle(file);
    return known && opened_[7] == 1 && now == opened_;
}

void ReadOnlyFile::Close() {
    if (!open_)
        return;
    open_ = false;
    if (!CloseHandle(AsHandle(handle_)))
        ThrowLastError(path_);
}

} // namespace quillmere::conversion
