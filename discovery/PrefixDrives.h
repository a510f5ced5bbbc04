#pragma once

#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// The drive letters of a Wine prefix: each is the folder its dosdevices link names ("c:" is
// usually ../drive_c; without dosdevices, C: is drive_c). Names match in any letter case, as on
// Windows. Drives the prefix's registry marks as optical, floppy or network drives
// (Software\Wine\Drives), and drives on a network file system, are not looked at.
class PrefixDrives final : public WindowsDrives {
  public:
    PrefixDrives(std::string prefix, const Registry& registry);

    std::optional<std::string> HostFolder(std::string_view windowsPath) const override;
    std::vector<std::string> FixedDrives() const override;

  private:
    std::optional<std::string> DriveFolder(char drive) const;

    std::string prefix_;
    const Registry& registry_;
};

} // namespace quillmere::discovery
