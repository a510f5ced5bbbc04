#include "AddressEntry.h"

#include <string>

namespace quillmere::conversion {

bool AddHostPortEntry(OutputList& list, std::string_view host, std::string_view port,
                      std::string_view suffix) {
    if (host.empty() || port.empty())
        return false;
    std::string entry;
    entry.reserve(host.size() + 1 + port.size() + suffix.size());
    entry.append(host).append(1, ':').append(port).append(suffix);
    list.Add(entry);
    return true;
}

void AddAddressEntry(OutputList& list, std::string_view address, std::string_view suffix) {
    std::string entry;
    entry.reserve(address.size() + suffix.size());
    entry.append(address).append(suffix);
    list.Add(entry);
}

} // namespace quillmere::conversion
