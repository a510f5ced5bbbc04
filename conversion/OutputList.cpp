/*
 * Splits text at its LFs and adds the pieces in order.
 */
#include "conversion/OutputList.h"

namespace quillmere::conversion {

void OutputList::AddEntries(std::string_view entries) {
    while (!entries.empty()) {
        const std::size_t end = entries.find('\n');
        Add(entries.substr(0, end));
        // A final LF adds no empty entry; an LF before it does.
        entries.remove_prefix(end == std::string_view::npos ? entries.size() : end + 1);
    }
}

} // namespace quillmere::conversion
