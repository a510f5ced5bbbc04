#include "ui/win32/MemoOutputList.h"

#include "ui/common/EntryText.h"

namespace quillmere::ui::win32 {

void MemoOutputList::Clear() {
    text_.clear();
}

void MemoOutputList::Add(std::string_view entry) {
    common::AppendEntryText(entry, text_);
    text_ += u"\r\n";
}

void MemoOutputList::Show() {
    SetWindowTextW(memo_, reinterpret_cast<const wchar_t*>(text_.c_str()));
}

} // namespace quillmere::ui::win32
