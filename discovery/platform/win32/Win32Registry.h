#pragma once

#include "discovery/Registry.h"

namespace quillmere::discovery {

// The system's registry: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, each in its 64-bit and its
// 32-bit view (KEY_WOW64_64KEY, KEY_WOW64_32KEY). REG_SZ and REG_EXPAND_SZ values (the latter
// with its variables expanded), of at most 32,768 characters.
class Win32Registry final : public Registry {
  public:
    std::vector<std::string> Strings(Hive hive, std::string_view key,
                                     std::string_view value) const override;
    std::vector<std::string> SubKeys(Hive hive, std::string_view key) const override;
};

} // namespace quillmere::discovery
