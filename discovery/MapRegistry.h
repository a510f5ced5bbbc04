#pragma once

#include "discovery/Registry.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// The most values a MapRegistry holds: a hostile registry file costs bounded memory.
constexpr std::size_t kMaxRegistryValues = 100000;

// A registry held in memory: what a Wine prefix's registry files give, and the tests' registry.
// The 32-bit view is the Software\\Wow6432Node branch, as a 64-bit system keeps it.
class MapRegistry final : public Registry {
  public:
    // Sets a string value (the key path with "\\" between names); false when full.
    bool Set(Hive hive, std::string_view key, std::string_view value, std::string text);

    std::vector<std::string> Strings(Hive hive, std::string_view key,
                                     std::string_view value) const override;
    std::vector<std::string> SubKeys(Hive hive, std::string_view key) const override;

    std::size_t Size() const noexcept { return size_; }

    struct Value {
        Hive hive;
        std::string key;  // lower case
        std::string name; // lower case
        std::string text;
        bool operator==(const Value&) const = default;
    };
    // Every value, by hive, key and name.
    std::vector<Value> Values() const;

  private:
    // hive, lower-case key path -> lower-case value name -> text
    std::map<std::pair<Hive, std::string>, std::map<std::string, std::string>> keys_;
    std::size_t size_ = 0;
};

} // namespace quillmere::discovery
