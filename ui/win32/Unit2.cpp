/*
 * Runs a window that is created hidden and reused for each showing: closing it hides it and leaves
 * the handle alive. The constructor passes this to CreateWindowExW, so that WindowProc can route
 * messages to Dispatch, where WM_CREATE builds the controls. ShowModal disables the owner and runs
 * messages while shown_ is true; FormClose clears shown_, which ends that loop.
 */
#include "ui/win32/Unit2.h"

#include "ui/win32/Application.h"
#include "ui/win32/WideText.h"

namespace quillmere::ui::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

} // namespace

// Must run before the first TAbout is made, since CreateWindowExW finds the class by kClassName.
void TAbout::Register(HINSTANCE instance) {
    const WNDCLASSEXW windowClass = FaceColouredClass(instance, kClassName, WindowProc);
    RegisterClassExW(&windowClass);
}

TAbout::TAbout(HWND owner) : owner_(owner) {
    const common::WindowDescription& about = common::AboutDescription();
    const SIZE size = FrameSize(about, kStyle, kExStyle);
    CreateWindowExW(kExStyle, kClassName, Wide(about.caption).c_str(), kStyle, 0, 0, size.cx,
                    size.cy, owner, nullptr, GetModuleHandleW(nullptr), this);
    CentreOnWorkArea(handle_);
}

TAbout::~TAbout() {
    // The system destroys an owned window with its owner; WM_NCDESTROY has then cleared handle_,
    // and nothing is left to destroy here.
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

LRESULT CALLBACK TAbout::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TAbout* self = WindowObject<TAbout>(window, message, lParam);
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE) // the handle, before CreateWindowExW returns it
        self->handle_ = window;
    return GuardHandler([&] { return self->Dispatch(message, wParam, lParam); }, window);
}

LRESULT TAbout::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        FormCreate();
        return 0;
    // Returning 0 keeps DefWindowProcW from destroying the window, which the next ShowModal needs.
    case WM_CLOSE:
        FormClose();
        return 0;
    case WM_COMMAND:
        // Escape and Enter, through the dialog manager: the window closes as with an OK button.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)
            FormClose();
        return 0;
    case WM_KEYUP:
        // Space, which presses a button when it is let go.
        if (wParam == VK_SPACE)
            FormClose();
        return 0;
    case WM_CTLCOLORSTATIC:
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

void TAbout::FormCreate() {
    controls_.Create(handle_, common::AboutDescription(), fonts_);
}

void TAbout::FormClose() {
    // A close while the window is hidden does nothing, so the owner is not touched.
    if (!shown_)
        return;
    shown_ = false;
    // The owner first, so that the system gives it the activation back.
    EnableWindow(owner_, TRUE);
    ShowWindow(handle_, SW_HIDE);
}

void TAbout::ShowModal() {
    // Set before the loop, which would otherwise end at once.
    shown_ = true;
    EnableWindow(owner_, FALSE);
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    RunMessagesWhile([this] { return shown_; });
    SetActiveWindow(owner_);
}

} // namespace quillmere::ui::win32
