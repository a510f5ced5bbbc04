#pragma once

#include "discovery/FoundFile.h"
#include "discovery/FoundFileCollector.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::discovery {

// The largest registry file of a Wine prefix read.
constexpr std::size_t kMaxRegistryFileBytes = 64 << 20;

// The Windows places inside a Wine or Proton prefix, with its registry read from its system.reg
// and user.reg (the keys IsWantedRegistryKey names) and its drive letters from its dosdevices
// folder; into found, with the prefix. A registry file over kMaxRegistryFileBytes is not read,
// and noted.
void FindInPrefixInto(FoundFileCollector& found, const std::string& prefix, Prefix prefixKind);
std::vector<FoundFile> FindInPrefix(const std::string& prefix, Prefix prefixKind);

} // namespace quillmere::discovery
