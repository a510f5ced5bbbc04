#include "conversion/AddressEntry.h"

#include <string>

namespace quillmere::conversion {

bool AddHostPortEntry(OutputList& list, std::string_view host, std::string_view port,
                      std::string_view suffix) {
    if (host.empty() || port.empty())
        return false;
    // Reused between calls: a run appends hundreds of thousands of entries.
    thread_local std::string entry;
    entry.clear();
    entry.append(host).append(1, ':').append(port).append(suffix);
    list.Add(entry);
    return true;
}

void AddAddressEntry(OutputList& list, std::string_view address, std::string_view suffix) {
    thread_local std::string entry;
    entry.clear();
    entry.append(address).append(suffix);
    list.Add(entry);
}

} // namespace quillmere::conversion
