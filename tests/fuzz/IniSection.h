#pragma once

#include "conversion/LineScanner.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillmere::fuzz {

// One section of an INI file, kept whole, read by a plain restatement of the INI reader's rules
// (conversion/IniReader.h) that shares no code with it:
//  - a line whose text, without blanks (space, tab, CR) around it, starts with "[" and holds a "]"
//    is a header; the section's name is what lies between that "[" and the last "]", without
//    blanks around it, compared in any ASCII letter case;
//  - in the first section of the name asked for, up to the next header, every line that does not
//    start with ";" and holds a "=" with a key before it is a key: key and value without blanks
//    around them, the value without one pair of enclosing quotes of the same kind, cut to 2047.
// Keys are kept in file order as they come (Pairs) and looked up by their first occurrence.
// The product streams its sections; the fuzz targets hold it against this.
class IniSection final {
  public:
    // Reads the named section from the lines of a scanner (to its end).
    static IniSection Parse(conversion::LineScanner& scanner, std::string_view sectionName);

    // True when the section exists and holds at least one key.
    bool HasKeys() const noexcept { return !pairs_.empty(); }

    // The value of key's first occurrence (any letter case), or fallback when the key is missing.
    std::string ReadString(std::string_view key, std::string_view fallback) const;

    // The value of key read as a whole number (decimal with a sign, or "$"/"0x" hexadecimal within
    // 32 bits) by ParseIniInteger; fallback when the key is missing or its value is no number.
    std::int32_t ReadInteger(std::string_view key, std::int32_t fallback) const;

    // The key names in file order, as written, each once (its first occurrence).
    const std::vector<std::string>& KeyNames() const noexcept { return order_; }

    // Every key and value of the section in file order, repeated keys included.
    const std::vector<std::pair<std::string, std::string>>& Pairs() const noexcept {
        return pairs_;
    }

  private:
    const std::string* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::unordered_map<std::string, std::string> first_; // lower-cased key -> first value
    std::vector<std::string> order_;
};

} // namespace quillmere::fuzz
