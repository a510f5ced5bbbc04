#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// A Windows path taken apart: its drive letter (lower case) and its names, or nothing when it is
// not a plain path on a drive letter ("C:\\Games\\UT2004", "c:/program files (x86)/steam"): a
// network path (\\server\share), a device path (\\.\, \\?\), a relative path, a path with a ".."
// name or a control character, or one longer than 1024 bytes.
struct WindowsPath {
    char drive;
    std::vector<std::string> names;
};
std::optional<WindowsPath> ParseWindowsPath(std::string_view path);

// Where Windows paths lead on this machine: on Windows to themselves, on fixed drives only; in a
// Wine prefix to the folders its drive letters stand for.
class WindowsDrives {
  public:
    virtual ~WindowsDrives() = default;

    // The host path of an existing folder that the Windows path names; nothing when there is
    // none, or when it is on a drive that is not looked at (network, removable, optical).
    virtual std::optional<std::string> HostFolder(std::string_view windowsPath) const = 0;
    // The fixed drives, as "C:", in letter order.
    virtual std::vector<std::string> FixedDrives() const = 0;
};

} // namespace quillmere::discovery
