/*
 * Each call updates the kept copy first, then passes on to the shown list.
 */
#include "ui/common/KeptEntries.h"

namespace quillmere::ui::common {

void KeptEntries::Clear() {
    entries_.clear();
    shown_.Clear();
}

void KeptEntries::Add(std::string_view entry) {
    entries_.emplace_back(entry);
    shown_.Add(entry);
}

} // namespace quillmere::ui::common
