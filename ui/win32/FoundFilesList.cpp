/*
 * Puts a drop-down of found files into the system's file-open dialog and steers that dialog to the
 * folder of the file chosen. Attach hands the object to the dialog, HookProc ties it to the
 * template's child window on WM_INITDIALOG, and Dispatch takes the messages after that. A choice
 * runs in steps: a posted message leads to SelectionSettled and GoTo, which submits the folder,
 * and a second one to Propose, which writes the file's name. shown_ and going_ carry the state
 * between the steps, and FolderChanged keeps the selection in line with the folder on show.
 */
#include "ui/win32/FoundFilesList.h"

#include "ui/common/WindowDescription.h"
#include "ui/win32/Resources.h"
#include "ui/win32/WideText.h"

#include <dlgs.h>

#include <algorithm>

namespace quillmere::ui::win32 {

namespace {

// Posted to the template's dialog: act once the message being handled has run its course.
constexpr UINT kSelectionSettled = WM_APP + 1;
constexpr UINT kPropose = WM_APP + 2;
constexpr UINT kLayout = WM_APP + 3;

// The dialog's file name box: the combo box of recent names where there is one, else the edit.
int NameBoxId(HWND dialog) {
    return GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
}

std::wstring FolderOfDialog(HWND dialog) {
    // Room for the longest path Windows handles, its terminating zero included, so the call need
    // not be repeated with a larger buffer.
    std::wstring folder(32768, L'\0');
    const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                        reinterpret_cast<LPARAM>(folder.data()));
    // The length returned counts the terminating zero: "C:\Games" gives 9 and leaves 8 characters.
    // An error gives a negative length and so an empty folder.
    folder.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
    return folder;
}

// Compares the text only, without regard to case: "C:\Games" and "c:\games" are the same, but
// "C:\Games\" with its closing separator is another folder.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A control's rectangle in the client coordinates of another window.
RECT RectIn(HWND control, HWND window) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // The two points are the rectangle's corners, taken from screen coordinates (the null window)
    // to those of the other window.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The width a text takes in a control's font, its "&" aside.
int TextWidth(HWND control, std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    const HDC dc = GetDC(control);
    // A fresh device context measures in the system font, so the control's own is selected first;
    // the old one goes back before the context is released.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

} // namespace

FoundFilesList::FoundFilesList(const std::vector<common::FoundChoice>& choices) {
    for (const common::FoundChoice& choice : choices) {
        const std::string folder = common::FolderPart(choice.path);
        // The folder must be the leading part of the path. Whether or not it ends in a separator,
        // the name starts without one: "\a.ini" becomes "a.ini".
        std::string name = choice.path.substr(folder.size());
        name.erase(0, name.find_first_not_of("\\/"));
        items_.push_back({Wide(choice.label), Wide(folder), Wide(name)});
    }
}

void FoundFilesList::Attach(OPENFILENAMEW& dialog) {
    dialog.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    dialog.hInstance = GetModuleHandleW(nullptr);
    dialog.lpTemplateName = MAKEINTRESOURCEW(kFoundFilesTemplate);
    dialog.lpfnHook = HookProc;
    // The hook gets the object back from this pointer, so the object must stay where it is until
    // the dialog has closed.
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
}

HWND FoundFilesListIn(HWND dialog) {
    HWND found = nullptr;
    // The enumeration goes down through children of children, which GetDlgItem does not: the
    // drop-down sits in the template's child window, one level below the dialog. FALSE ends the
    // search at the first match.
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            if (GetDlgCtrlID(child) != kFoundFilesListId)
                return TRUE;
            *reinterpret_cast<HWND*>(data) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FoundFilesList::List() const {
    return GetDlgItem(child_, kFoundFilesListId);
}

UINT_PTR CALLBACK FoundFilesList::HookProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self =
            reinterpret_cast<FoundFilesList*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
        SetWindowLongPtrW(child, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->child_ = child;
        self->Fill();
        return TRUE;
    }
    // Messages that reach the child before WM_INITDIALOG find no object yet and are left to the
    // default handling.
    auto* self = reinterpret_cast<FoundFilesList*>(GetWindowLongPtrW(child, DWLP_USER));
    return self == nullptr ? 0 : self->Dispatch(message, wParam, lParam);
}

UINT_PTR FoundFilesList::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        // By now the system has placed its own controls, so they can be measured; the starting
        // folder gets its item selected too.
        case CDN_INITDONE:
            Layout();
            FolderChanged();
            break;
        case CDN_FOLDERCHANGE:
            FolderChanged();
            break;
        default:
            break;
        }
        return 0;
    case WM_COMMAND:
        // Arrow keys in a closed list change the selection without a CBN_CLOSEUP, while an open
        // list reports one when it closes, so both notifications are needed.
        if (LOWORD(wParam) == kFoundFilesListId &&
            (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_CLOSEUP))
            PostMessageW(child_, kSelectionSettled, 0, 0);
        return 0;
    case WM_SIZE:
        // The system moves its own controls as the dialog is resized; ours follow them after.
        PostMessageW(child_, kLayout, 0, 0);
        return 0;
    case kLayout:
        Layout();
        return TRUE;
    case kSelectionSettled:
        SelectionSettled();
        return TRUE;
    case kPropose:
        Propose();
        return TRUE;
    default:
        return 0;
    }
}

void FoundFilesList::Fill() {
    SetDlgItemTextW(child_, kFoundFilesLabelId, Wide(common::kFoundFilesCaption).c_str());
    const HWND list = List();
    int widest = 0;
    for (const Item& item : items_) {
        // The list's indexes serve as indexes into items_ in SelectionSettled and FolderChanged,
        // so both must keep the same order.
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.label.c_str()));
        widest = std::max(widest, TextWidth(list, item.label));
    }
    // The open list shows every label whole, however narrow the box.
    const int margins = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) +
                        4 * GetSystemMetrics(SM_CXBORDER);
    // This width is a minimum: a box wider than its labels still opens at its own width.
    SendMessageW(list, CB_SETDROPPEDWIDTH, widest + margins, 0);
}

void FoundFilesList::Layout() {
    const HWND dialog = Dialog();
    const HWND filterCaption = GetDlgItem(dialog, stc2);
    const HWND filterList = GetDlgItem(dialog, cmb1);
    // With no filter to line up with, the controls stay where the template put them.
    if (filterCaption == nullptr || filterList == nullptr)
        return;
    const RECT captionAt = RectIn(filterCaption, child_);
    const RECT filterAt = RectIn(filterList, child_);
    const HWND caption = GetDlgItem(child_, kFoundFilesLabelId);
    const HWND list = List();
    RECT listAt = RectIn(list, child_);
    const RECT captionOwn = RectIn(caption, child_);
    const int captionWidth = TextWidth(caption, Wide(common::kFoundFilesCaption));
    // Beside the caption, at least as far out as the filter's list, never over the caption.
    RECT gap{0, 0, 4, 0};
    MapDialogRect(child_, &gap);
    // With the filter's list at 100, the caption at 10, 90 wide, and a gap of 7, the list starts
    // at 107, clear of the caption. The right edge leaves it at least the caption's width.
    const int left = std::max<int>(filterAt.left, captionAt.left + captionWidth + gap.right);
    const int right = std::max<int>(filterAt.right, left + captionWidth);
    // One row below the filter, as far as the filter lies below the name box.
    int top = listAt.top;
    if (const HWND name = GetDlgItem(dialog, NameBoxId(dialog)); name != nullptr) {
        const RECT nameAt = RectIn(name, child_);
        // A filter at 340 and a name box at 312 lie 28 apart, so the list goes to 368. Without a
        // name box it keeps its top.
        top = std::max<int>(0, filterAt.top + (filterAt.top - nameAt.top));
    }
    // A combo box's height is that of its open list too.
    RECT open{};
    SendMessageW(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
    MoveWindow(list, left, top, right - left, open.bottom - open.top, TRUE);
    // Read again after the move, because the combo box settles its closed height itself and the
    // caption is centred on that.
    listAt = RectIn(list, child_);
    const int captionHeight = captionOwn.bottom - captionOwn.top;
    const int middle = (listAt.top + listAt.bottom) / 2;
    MoveWindow(caption, captionAt.left, middle - captionHeight / 2, captionWidth, captionHeight,
               TRUE);
}

void FoundFilesList::SelectionSettled() {
    const HWND list = List();
    // Moving through an open list is only browsing; its closing posts this message again.
    if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != FALSE)
        return;
    const int index = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    // No selection gives -1, and the item of the folder already on show needs no move.
    if (index >= 0 && index < static_cast<int>(items_.size()) && index != shown_)
        GoTo(index);
}

void FoundFilesList::GoTo(int index) {
    const HWND dialog = Dialog();
    // Noted before Open is pressed, as the focus may be elsewhere by the time Propose gives it
    // back.
    listHadFocus_ = GetFocus() == List();
    going_ = index;
    // A folder's path in the name box and Open: the dialog goes there, as when it is typed.
    SendMessageW(dialog, CDM_SETCONTROLTEXT, NameBoxId(dialog),
                 reinterpret_cast<LPARAM>(items_[index].folder.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    // Posted messages are taken in order, so Open is handled before Propose looks at where the
    // dialog went.
    PostMessageW(child_, kPropose, 0, 0);
}

void FoundFilesList::Propose() {
    if (going_ < 0)
        return;
    const Item& item = items_[going_];
    const HWND dialog = Dialog();
    const bool there = SameFolder(FolderOfDialog(dialog), item.folder);
    std::wstring path = item.folder;
    // "C:\" already ends in a separator and "C:\Games" needs one; doubling it is avoided.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    path += item.name;
    SendMessageW(dialog, CDM_SETCONTROLTEXT, NameBoxId(dialog),
                 reinterpret_cast<LPARAM>(there ? item.name.c_str() : path.c_str()));
    going_ = -1;
    if (listHadFocus_)
        SetFocus(List());
}

void FoundFilesList::FolderChanged() {
    const HWND list = List();
    // An open list is left alone, so that the selection does not jump while the user browses.
    if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != FALSE)
        return;
    const std::wstring folder = FolderOfDialog(Dialog());
    shown_ = -1;
    // Of several items in the same folder, the first is selected.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameFolder(items_[i].folder, folder)) {
            shown_ = static_cast<int>(i);
            break;
        }
    // -1 clears the selection. Setting it from code sends no CBN_SELCHANGE, so this does not start
    // another move.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(shown_), 0);
}

} // namespace quillmere::ui::win32
