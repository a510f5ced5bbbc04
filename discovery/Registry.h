#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// The two registry roots the games and their stores write to.
enum class Hive { kMachine, kUser };

// The registry as the Windows places read it: the real one on Windows, a Wine prefix's text
// files, or a test's table. Key paths are relative to the hive ("Software\\Valve\\Steam") and
// match in any ASCII letter case. Each call looks in both views of a 64-bit system, the native
// one first and then the 32-bit one (Software\\Wow6432Node\\...), and gives what each holds, each
// text once (AddRegistryString). Only string values count, and an empty one names nothing.
// Reading never fails: what cannot be read is not there.
class Registry {
  public:
    virtual ~Registry() = default;

    virtual std::vector<std::string> Strings(Hive hive, std::string_view key,
                                             std::string_view value) const = 0;
    // The names of the key's sub-keys, in both views.
    virtual std::vector<std::string> SubKeys(Hive hive, std::string_view key) const = 0;
};

// The 32-bit view's key of a lower-case key below Software ("software\\valve\\steam" gives
// "software\\wow6432node\\valve\\steam"); nothing for a key outside Software or already in
// that view.
std::optional<std::string> Wow64ViewKey(std::string_view lowerKey);

// The native view's key of a lower-case key: a key in the 32-bit view without its
// "wow6432node\\"; any other key as it is.
std::string NativeViewKey(std::string_view lowerKey);

// Adds a string value's text to what a Registry gives: an empty text is left out, and a text
// already there is not added again.
void AddRegistryString(std::vector<std::string>& texts, std::string text);

} // namespace quillmere::discovery
