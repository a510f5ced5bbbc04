/*
 * Checks Windows paths against the system's own drives and rebuilds them in one spelling. The
 * drive's type is tested before the folder is looked up, so a path on a drive of another kind is
 * never touched.
 */
#include "discovery/platform/win32/HostDrives.h"

#include "discovery/platform/DiscoveryPlatform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::discovery {

namespace {

bool IsFixed(char drive) {
    const wchar_t root[] = {static_cast<wchar_t>(drive), L':', L'\\', L'\0'};
    const UINT type = GetDriveTypeW(root);
    return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

} // namespace

std::optional<std::string> HostDrives::HostFolder(std::string_view windowsPath) const {
    const auto parsed = ParseWindowsPath(windowsPath);
    if (!parsed || !IsFixed(parsed->drive))
        return std::nullopt;
    std::string path(1, static_cast<char>(parsed->drive - 'a' + 'A'));
    path += ':';
    for (const std::string& name : parsed->names)
        path += '\\' + name;
    // "C:" alone would mean the drive's current folder, so the root gets its backslash;
    // "c:/games/" becomes "C:\games".
    if (parsed->names.empty())
        path += '\\';
    if (!platform::IsFolder(path))
        return std::nullopt;
    return path;
}

std::vector<std::string> HostDrives::FixedDrives() const {
    std::vector<std::string> drives;
    const DWORD mask = GetLogicalDrives();
    // Bit 0 of the mask is drive A, so a mask of 12 (binary 1100) means C and D.
    for (char drive = 'a'; drive <= 'z'; ++drive)
        if ((mask >> (drive - 'a')) & 1 && IsFixed(drive))
            drives.push_back(std::string(1, static_cast<char>(drive - 'a' + 'A')) + ':');
    return drives;
}

} // namespace quillmere::discovery
