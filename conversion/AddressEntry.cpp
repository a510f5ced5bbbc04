#include "conversion/AddressEntry.h"

#include <initializer_list>
#include <string>

namespace quillmere::conversion {

namespace {

// Joins the parts in one string reused between calls (a run appends hundreds of thousands of
// entries) and appends it. The room is reserved before the first byte, so that a value of
// gigabytes is never copied into a doubled buffer while its old one is still held; and a string
// grown that large is let go afterwards rather than kept for the rest of the program.
void AddJoined(OutputList& list, std::initializer_list<std::string_view> parts) {
    constexpr std::size_t kKeptCapacity = std::size_t{1} << 20;
    thread_local std::string entry;
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    entry.clear();
    entry.reserve(size);
    for (const std::string_view part : parts)
        entry.append(part);
    list.Add(entry);
    if (entry.capacity() > kKeptCapacity)
        std::string().swap(entry);
}

} // namespace

bool AddHostPortEntry(OutputList& list, std::string_view host, std::string_view port,
                      std::string_view suffix) {
    if (host.empty() || port.empty())
        return false;
    AddJoined(list, {host, ":", port, suffix});
    return true;
}

void AddAddressEntry(OutputList& list, std::string_view address, std::string_view suffix) {
    AddJoined(list, {address, suffix});
}

} // namespace quillmere::conversion
