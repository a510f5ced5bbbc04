#pragma once

#include "discovery/WindowsDrives.h"

namespace quillmere::discovery {

// The system's own drives: a Windows path leads to itself when it is on a fixed drive (or a RAM
// disk); network shares, removable and optical drives are not looked at (GetDriveTypeW), so a
// dead server or an empty drive never holds the search up.
class HostDrives final : public WindowsDrives {
  public:
    std::optional<std::string> HostFolder(std::string_view windowsPath) const override;
    std::vector<std::string> FixedDrives() const override;
};

} // namespace quillmere::discovery
