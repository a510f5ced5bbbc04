#pragma once

#include "discovery/MapRegistry.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace quillmere::discovery {

// The longest key path and value kept from a registry file; longer ones are skipped.
constexpr std::size_t kMaxRegistryText = 32768;

// Reads a Wine prefix's registry file (system.reg into the machine hive, user.reg into the user
// hive): "[Key\\Path] time" lines open a key, "name"="text" and "name"=str(2):"text" lines set a
// string value (@ is the key's default value). Wine's escapes are undone (\\, \", \n, \r, \t,
// octal, and \x with up to four hex digits: a UTF-16 unit, written as UTF-8). Only the keys for
// which wanted(lower-case key path) is true are kept, and at most kMaxRegistryValues values.
// Other lines (comments, options, numbers, binary values and their continuations) are skipped.
// Damaged text never fails: a line that is not understood is skipped.
void ReadWineRegistry(std::string_view text, Hive hive, MapRegistry& into,
                      const std::function<bool(std::string_view lowerKey)>& wanted);

} // namespace quillmere::discovery
