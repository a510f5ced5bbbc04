#pragma once

#include "conversion/LineScanner.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillmere::conversion {

// One section of an INI file, read the way the games' own profile service reads it:
//  - section and key names match regardless of ASCII letter case;
//  - "key=value" lines; blanks around key and value are removed, then one pair of enclosing
//    quotes (single or double) is removed from the value; values are cut to 2047 characters;
//  - lines starting with ";" and lines without "=" are skipped;
//  - the first section of that name and the first occurrence of a key win.
class IniSection {
  public:
    // Reads the named section of the file at path. A file that cannot be read counts as one
    // without the section: this never throws.
    static IniSection Load(const std::string& path, std::string_view sectionName);
    // The same from an open scanner (which it reads to the end of that section).
    static IniSection Parse(LineScanner& scanner, std::string_view sectionName);

    // True when the section exists and holds at least one key.
    bool HasKeys() const noexcept { return !keys_.empty(); }

    // The value of key, or fallback when the key is missing.
    std::string ReadString(std::string_view key, std::string_view fallback) const;

    // The value of key as a 32-bit signed integer; fallback when the key is missing or its value
    // is not one whole number: decimal with an optional sign, or hexadecimal after "$" or "0x".
    std::int32_t ReadInteger(std::string_view key, std::int32_t fallback) const;

    // The key names in file order, as written.
    const std::vector<std::string>& KeyNames() const noexcept { return order_; }

  private:
    const std::string* Find(std::string_view key) const;

    std::unordered_map<std::string, std::string> keys_; // lower-cased key -> value
    std::vector<std::string> order_;
};

// Calls visit(key, value) for every key of the first section named sectionName (any letter case),
// in file order, with the rules above applied to key and value; duplicate keys are passed on as
// they come. Reads the scanner up to the end of that section. Lets a reader walk a large section
// without keeping it.
void ForEachKeyInSection(
    LineScanner& scanner, std::string_view sectionName,
    const std::function<void(std::string_view key, std::string_view value)>& visit);

// Parses an integer the way IniSection::ReadInteger does; nothing when the text is not one.
std::optional<std::int32_t> ParseIniInteger(std::string_view text) noexcept;

} // namespace quillmere::conversion
