#include "conversion/FileSystem.h"
#include "conversion/TextScanning.h"
#include "conversion/platform/FileSystemPlatform.h"

#include "conversion/platform/win32/WideText.h"

#include <algorithm>
#include <array>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::conversion {

namespace {

// FindFirstFileW takes the last part of the path as a pattern: "*" and "?", and the "<", ">" and
// '"' the system turns into its own wildcards, would let a path match some other file.
bool HasWildcard(std::string_view path) {
    return path.find_first_of("*?<>\"") != path.npos;
}

// "\\?\C:\Games\UT2004.ini": the path handed to the file system as it stands, for long paths.
constexpr std::string_view kLongPathPrefix = "\\\\?\\";

// A device the system finds in every folder: "NUL", "C:\Games\con.ini", "COM1 .txt", "CON:",
// "C:NUL". The name counts up to its first dot or colon, without trailing blanks, in any letter
// case.
bool NamesReservedDevice(std::string_view path) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) && path[2] == '.' &&
        isSeparator(path[3]))
        return true; // the device namespace, "\\.\COM1"
    const auto lastSeparator = path.find_last_of("\\/");
    std::string_view name = lastSeparator == path.npos ? path : path.substr(lastSeparator + 1);
    if (lastSeparator == path.npos && name.size() >= 2 && name[1] == ':')
        name.remove_prefix(2); // a drive without a separator: "C:NUL"
    name = name.substr(0, name.find_first_of(".:"));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);

    constexpr std::array<std::string_view, 6> kDevices = {"con", "prn",    "aux",
                                                          "nul", "conin$", "conout$"};
    if (std::any_of(kDevices.begin(), kDevices.end(), [name](std::string_view device) {
            return EqualsIgnoringAsciiCase(name, device);
        }))
        return true;
    // COM1 ... COM9 and LPT1 ... LPT9.
    return name.size() == 4 &&
           (EqualsIgnoringAsciiCase(name.substr(0, 3), "com") ||
            EqualsIgnoringAsciiCase(name.substr(0, 3), "lpt")) &&
           name[3] >= '1' && name[3] <= '9';
}

} // namespace

bool IsExistingFile(const std::string& path) {
    // The question mark of the long-path prefix is no wildcard.
    const std::string_view pattern = path.starts_with(kLongPathPrefix)
                                         ? std::string_view(path).substr(kLongPathPrefix.size())
                                         : std::string_view(path);
    if (pattern.empty() || HasWildcard(pattern) || NamesReservedDevice(path))
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Wide(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::int64_t> LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    // 100-nanosecond ticks since 1601.
    return static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                     data.ftLastWriteTime.dwLowDateTime);
}

platform::PathLookup platform::LookUpPath(const std::string& path) {
    if (NamesReservedDevice(path))
        return {PathKind::kOther, false};
    const std::wstring wide = Wide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {PathKind::kNothing, GetLastError() == ERROR_ACCESS_DENIED};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A link or junction: what it leads to counts. Opening it asks for no access to it.
        const HANDLE target =
            CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (target == INVALID_HANDLE_VALUE)
            return {PathKind::kNothing, GetLastError() == ERROR_ACCESS_DENIED};
        BY_HANDLE_FILE_INFORMATION information{};
        const bool known = GetFileInformationByHandle(target, &information) != 0;
        CloseHandle(target);
        if (!known)
            return {PathKind::kOther, false};
        attributes = information.dwFileAttributes;
    }
    return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kOther,
            false};
}

const char platform::kPathSeparator = '\\';
const std::string_view platform::kNameSeparators = "\\/:";

std::string platform::FindInFolder(const std::string& folder, std::string_view fileName,
                                   std::string_view /*gameSpelling*/) {
    // The file system ignores letter case, so the name is used as it is.
    return JoinPath(folder, fileName);
}

} // namespace quillmere::conversion
