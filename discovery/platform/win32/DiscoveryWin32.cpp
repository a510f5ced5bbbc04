#include "discovery/platform/DiscoveryPlatform.h"

#include "conversion/FileSystem.h"
#include "conversion/platform/win32/WideText.h"

#include <algorithm>
#include <memory>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::discovery::platform {

namespace {

constexpr std::size_t kMaxEntriesLooked = 4096;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Opens an existing file or folder without reading it (no access asked), for its identity.
Handle OpenForIdentity(const std::string& path) {
    HANDLE handle = CreateFileW(conversion::Wide(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    return std::to_string(information.dwVolumeSerialNumber) + ':' +
           std::to_string(information.nFileIndexHigh) + ':' +
           std::to_string(information.nFileIndexLow);
}

std::vector<std::string> FolderNames(const std::string& folder, std::size_t limit) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = conversion::Wide(folder + "\\*");
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                   FindExSearchLimitToDirectories, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    std::size_t looked = 0;
    do {
        if (++looked > kMaxEntriesLooked || names.size() >= limit)
            break;
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L".." ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        names.push_back(conversion::Utf8(name));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileNames(const std::string& folder, const std::string& suffix,
                                   std::size_t limit) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = conversion::Wide(folder + "\\*");
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    std::size_t looked = 0;
    do {
        if (++looked > kMaxEntriesLooked || names.size() >= limit)
            break;
        if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
            continue;
        std::string name = conversion::Utf8(data.cFileName);
        if (name.ends_with(suffix))
            names.push_back(std::move(name));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    if (!conversion::IsExistingFile(path))
        return std::nullopt;
    HANDLE raw = CreateFileW(conversion::Wide(path).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const Handle file(raw);
    LARGE_INTEGER size{};
    if (GetFileType(raw) != FILE_TYPE_DISK || !GetFileSizeEx(raw, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD got = 0;
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
        if (!ReadFile(raw, content.data() + done, want, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    content.resize(done);
    return content;
}

bool IsOnProbedDrive(const std::string& path) {
    if (path.size() < 3 || path[1] != ':')
        return false; // a network path, or not a full one
    const wchar_t root[] = {static_cast<wchar_t>(path[0]), L':', L'\\', L'\0'};
    const UINT type = GetDriveTypeW(root);
    return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

std::optional<std::string> LinkTarget(const std::string&) {
    return std::nullopt; // Windows paths are taken as they are
}

std::string EnvironmentVariable(const char* name) {
    const std::wstring wide = conversion::Wide(name);
    const DWORD length = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (length == 0 || length > 32768)
        return {};
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(wide.c_str(), value.data(), length);
    if (written == 0 || written >= length)
        return {};
    value.resize(written);
    return conversion::Utf8(value);
}

} // namespace quillmere::discovery::platform
