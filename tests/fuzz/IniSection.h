#pragma once

#include "conversion/LineScanner.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillmere::fuzz {

// One section of an INI file, kept whole: the INI reader's keys and values (see
// conversion/IniReader.h) collected into a map, where the first occurrence of a key wins. The
// product streams its sections; fuzz targets hold it against this.
class IniSection final {
  public:
    // Reads the named section of the file at path. A file that cannot be read counts as one
    // without the section: this never throws.
    static IniSection Load(const std::string& path, std::string_view sectionName);
    // The same from an open scanner (which it reads to the end of that section).
    static IniSection Parse(conversion::LineScanner& scanner, std::string_view sectionName);

    // True when the section exists and holds at least one key.
    bool HasKeys() const noexcept { return !keys_.empty(); }

    // The value of key (any letter case), or fallback when the key is missing.
    std::string ReadString(std::string_view key, std::string_view fallback) const;

    // The value of key as ParseIniInteger reads it; fallback when the key is missing or its value
    // is not a whole number.
    std::int32_t ReadInteger(std::string_view key, std::int32_t fallback) const;

    // The key names in file order, as written.
    const std::vector<std::string>& KeyNames() const noexcept { return order_; }

  private:
    const std::string* Find(std::string_view key) const;

    std::unordered_map<std::string, std::string> keys_; // lower-cased key -> value
    std::vector<std::string> order_;
};

} // namespace quillmere::fuzz
