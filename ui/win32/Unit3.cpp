/*
 * Asks a yes-or-no question in a modal window and hands the answer back as a bool. Ask fills in
 * the texts, disables the owner and runs messages while asking_ is true. Buttons, keys and the
 * close box arrive in Dispatch and end in Answer, which keeps the choice in added_ and clears
 * asking_, so that the loop stops and Ask returns the choice. An answer only hides the window; the
 * destructor destroys it.
 */
#include "ui/win32/Unit3.h"

#include "ui/win32/WideText.h"

#include <commctrl.h>

namespace quillmere::ui::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The list is read-only: Tab and Enter go to the dialog manager, and tabbing in selects nothing.
LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == WM_GETDLGCODE)
        return DefSubclassProc(list, message, wParam, lParam) &
               ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace

void TConfirmMerge::Register(HINSTANCE instance) {
    const WNDCLASSEXW windowClass =
        FaceColouredClass(instance, kClassName, ObjectWindowProc<TConfirmMerge>);
    RegisterClassExW(&windowClass);
}

TConfirmMerge::TConfirmMerge(HWND owner) : owner_(owner) {
    const common::WindowDescription& confirm = common::ConfirmMergeDescription();
    const SIZE size = FrameSize(confirm, kStyle, kExStyle);
    CreateWindowExW(kExStyle, kClassName, Wide(confirm.caption).c_str(), kStyle, 0, 0, size.cx,
                    size.cy, owner, nullptr, GetModuleHandleW(nullptr), this);
    CentreOnWorkArea(handle_);
}

TConfirmMerge::~TConfirmMerge() {
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

LRESULT TConfirmMerge::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        controls_.Create(handle_, common::ConfirmMergeDescription(), fonts_);
        // Has to follow Create, which makes Memo1.
        SetWindowSubclass(controls_.Find("Memo1"), ListProc, 1, 0);
        return 0;
    case WM_CLOSE:
        Answer(false);
        return 0;
    case DM_GETDEFID: {
        // Enter presses the focused button, else "Добавить".
        const HWND focused = GetFocus();
        // With the focus on the list, Button1's id is returned and Enter adds; with it on Button2,
        // Enter cancels.
        const HWND button =
            focused == controls_.Find("Button2") ? focused : controls_.Find("Button1");
        return MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // IDOK and IDCANCEL are settled by number, ahead of the names. An id that is neither of
        // them nor one of the two buttons, such as the list's, leaves the question open.
        if (id == IDOK || (id != IDCANCEL && controls_.NameOf(id) == "Button1"))
            Answer(true);
        else if (id == IDCANCEL || controls_.NameOf(id) == "Button2")
            Answer(false);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC, not
        // WM_CTLCOLOREDIT, so the list is told apart here from the labels, which get the face
        // colour.
        if (reinterpret_cast<HWND>(lParam) == controls_.Find("Memo1")) {
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_NCDESTROY:
        handle_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TConfirmMerge::Answer(bool add) {
    // Only the first answer counts: a later one must not overwrite added_.
    if (!asking_)
        return;
    asking_ = false;
    added_ = add;
    // The owner first, so that the system gives it the activation back.
    EnableWindow(owner_, TRUE);
    ShowWindow(handle_, SW_HIDE);
}

bool TConfirmMerge::Ask(const std::u16string& summary, const std::u16string& lines) {
    SetWindowTextW(controls_.Find("Label1"), std::wstring(AsWide(summary)).c_str());
    SetWindowTextW(controls_.Find("Memo1"), std::wstring(AsWide(lines)).c_str());
    asking_ = true;
    // Adding takes an explicit yes, as only Answer(true) sets this.
    added_ = false;
    EnableWindow(owner_, FALSE);
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    SetFocus(controls_.Find("Button1"));
    SendMessageW(controls_.Find("Button1"), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    RunMessagesWhile([this] { return asking_; });
    SetActiveWindow(owner_);
    return added_;
}

} // namespace quillmere::ui::win32
