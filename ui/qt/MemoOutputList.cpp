#include "ui/qt/MemoOutputList.h"

#include "ui/qt/EntryText.h"

#include <QPlainTextEdit>

namespace quillmere::ui::qt {

void MemoOutputList::Clear() {
    text_.clear();
}

void MemoOutputList::Add(std::string_view entry) {
    AppendEntryText(entry, text_);
    text_ += QLatin1Char('\n');
}

void MemoOutputList::Show() {
    memo_.setPlainText(text_);
}

} // namespace quillmere::ui::qt
