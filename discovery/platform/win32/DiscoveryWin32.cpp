/*
 * Answers the search's questions about paths and the environment through the Win32 wide-character
 * calls, converting from UTF-8 on the way in and back on the way out. A file's identity needs an
 * open handle, which is closed by its owner on every way out; the other answers need none.
 */
#include "discovery/platform/DiscoveryPlatform.h"

#include "conversion/FileSystem.h"
#include "conversion/platform/win32/WideText.h"

#include <memory>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::discovery::platform {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Opens an existing file or folder without reading it (no access asked), for its identity.
Handle OpenForIdentity(const std::string& path) {
    // No access is asked for and all sharing is allowed, so a file in use by another program can
    // still be identified. FILE_FLAG_BACKUP_SEMANTICS is needed because CreateFileW does not open
    // folders without it.
    HANDLE handle = CreateFileW(conversion::Wide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, which is not null; turned into null,
    // it makes the Handle test false and is never passed to CloseHandle.
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace

bool IsFolder(const std::string& path) {
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(conversion::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> Identity(const std::string& path) {
    // Only folders and regular files: a device is never opened.
    if (!IsFolder(path) && !conversion::IsExistingFile(path))
        return std::nullopt;
    const Handle handle = OpenForIdentity(path);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle || GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.get(), &information))
        return std::nullopt;
    // The volume's serial number and both halves of the file index are needed, as an index is
    // unique only within its volume.
    return std::to_string(information.dwVolumeSerialNumber) + ':' +
           std::to_string(information.nFileIndexHigh) + ':' +
           std::to_string(information.nFileIndexLow);
}

bool IsOnProbedDrive(const std::string& path) {
    if (path.size() < 3 || path[1] != ':')
        return false; // a network path, or not a full one
    // GetDriveTypeW wants the root folder with its trailing backslash, as "C:\".
    const wchar_t root[] = {static_cast<wchar_t>(path[0]), L':', L'\\', L'\0'};
    const UINT type = GetDriveTypeW(root);
    return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

std::optional<std::string> LinkTarget(const std::string&) {
    return std::nullopt; // Windows paths are taken as they are
}

std::string EnvironmentVariable(const char* name) {
    const std::wstring wide = conversion::Wide(name);
    // Asked without a buffer, the call gives the length with the terminator; the second call gives
    // it without. For "C:\Users" that is 9, then 8, and the resize drops the spare character.
    const DWORD length = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (length == 0 || length > 32768)
        return {};
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(wide.c_str(), value.data(), length);
    // A value that grew between the two calls no longer fits, and the call then gives the size it
    // needs instead of filling the buffer.
    if (written == 0 || written >= length)
        return {};
    value.resize(written);
    return conversion::Utf8(value);
}

} // namespace quillmere::discovery::platform
