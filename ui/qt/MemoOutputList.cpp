#include "ui/qt/MemoOutputList.h"

#include "ui/qt/EntryText.h"

namespace quillmere::ui::qt {

void MemoOutputList::Clear() {
    text_.clear();
    cuts_.clear();
}

void MemoOutputList::Add(std::string_view entry) {
    const qsizetype lineStart = text_.size();
    AppendEntryText(entry, text_);
    if (auto cut = CutLongLine(text_, lineStart))
        cuts_.push_back(std::move(*cut));
    text_ += QLatin1Char('\n');
}

void MemoOutputList::Show() {
    // The rests are shared, not copied: Show() may be called again after running out of memory.
    memo_.ShowText(text_, cuts_);
}

} // namespace quillmere::ui::qt
