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
    // The whole text in one message, with the box's redrawing off meanwhile: it lays out its lines
    // once and is painted once, afterwards, frame and scroll bar included, rather than invalidating
    // and scrolling as it takes the text in.
    SendMessageW(memo_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(memo_, reinterpret_cast<const wchar_t*>(text_.c_str()));
    SendMessageW(memo_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(memo_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

} // namespace quillmere::ui::win32
