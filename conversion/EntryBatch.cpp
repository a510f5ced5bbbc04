#include "conversion/EntryBatch.h"

#include <string>

namespace quillmere::conversion {

EntryBatch::EntryBatch(OutputList& list)
    : list_(list), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

EntryBatch::~EntryBatch() {
    try {
        Flush();
    } catch (...) {
        // Only reached while a failure unwinds the reader: that failure is the one to report.
    }
}

void EntryBatch::Flush() {
    if (used_ == 0)
        return;
    const std::string_view entries(buffer_.get(), used_);
    used_ = 0;
    list_.AddEntries(entries);
}

// NOLINTNEXTLINE(misc-no-recursion): calls AddAddress only with an entry that fits, once.
void EntryBatch::AddLarge(std::string_view first, std::string_view port, std::string_view suffix) {
    Flush();
    // The room reserved at once: a value of gigabytes is not copied into a doubled buffer.
    std::string entry;
    entry.reserve(first.size() + (port.empty() ? 0 : 1 + port.size()) + suffix.size());
    entry.append(first);
    if (!port.empty())
        entry.append(1, ':').append(port);
    entry.append(suffix);
    if (entry.size() + 1 <= kCapacity) {
        AddAddress(entry, {});
        return;
    }
    list_.Add(entry);
}

} // namespace quillmere::conversion
