#pragma once

#include "conversion/OutputList.h"

#include <string_view>

namespace quillmere::conversion {

// The suffix each source puts after the address of its entries.
inline constexpr std::string_view kUT2004Suffix = ",u4=1,,,,";
inline constexpr std::string_view kUT99Suffix = ",ut=1,,,,";
inline constexpr std::string_view kQ3Suffix = ",q3=1,,,,";

// Appends "host:port" + suffix. A favourite without a host or without a port is no address the
// server tool could use, so nothing is appended then; the result says whether an entry was added.
bool AddHostPortEntry(OutputList& list, std::string_view host, std::string_view port,
                      std::string_view suffix);

// Appends an address that already holds host and port, followed by suffix.
void AddAddressEntry(OutputList& list, std::string_view address, std::string_view suffix);

} // namespace quillmere::conversion
