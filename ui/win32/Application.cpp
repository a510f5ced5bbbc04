/*
 * Holds what the Win32 windows share: class registration, the exception barrier around handlers,
 * frame size and placement, and two message loops. Both loops offer each message to
 * IsForDialogManager and dispatch only what it leaves. RunMessagesWhile is for nesting inside
 * RunEventLoop and stops when its condition fails or WM_QUIT comes.
 */
#include "ui/win32/Application.h"

#include "ui/win32/ErrorBox.h"
#include "ui/win32/Fonts.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/Unit3.h"

#include <commctrl.h>

#include <stdexcept>

namespace quillmere::ui::win32 {

void PrepareApplication(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1::Register(instance);
    TAbout::Register(instance);
    TConfirmMerge::Register(instance);
}

LRESULT GuardHandler(const std::function<LRESULT()>& handler, HWND window) {
    try {
        return handler();
    } catch (const std::exception& failure) {
        ShowErrorBox(window, failure);
    } catch (...) {
        ShowErrorBox(window, std::runtime_error("Unknown failure"));
    }
    // A message whose handler threw is answered with 0; for WM_NCCREATE that makes CreateWindowExW
    // fail.
    return 0;
}

WNDCLASSEXW FaceColouredClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    return windowClass;
}

SIZE FrameSize(const common::WindowDescription& window, DWORD style, DWORD exStyle) {
    RECT frame{0, 0, Scaled(window.clientWidth), Scaled(window.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The frame grows outwards, so left and top turn negative: a client 300 wide with borders of 8
    // runs from -8 to 308, which gives 316.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void CentreOnWorkArea(HWND window) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // In a work area from 0 to 1000 a window 400 wide gets its left edge at 300.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The main window's keys that work wherever its focus is, as commands to it.
HACCEL MainWindowKeys() {
    static const HACCEL keys = [] {
        // With FVIRTKEY the 'S' means the key, not the letter typed, so it also matches under a
        // Cyrillic layout.
        ACCEL merge{FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(TForm1::kMergeCommand)};
        return CreateAcceleratorTableW(&merge, 1);
    }();
    return keys;
}

bool IsMainWindow(HWND root) {
    // Room for 15 characters and the terminator; kClassName must fit in that to be matched.
    wchar_t className[16] = {};
    GetClassNameW(root, className, 16);
    return CompareStringOrdinal(className, -1, TForm1::kClassName, -1, FALSE) == CSTR_EQUAL;
}

// The main window's own keys first; then the dialog manager of the top-level window the message
// is for walks Tab and Shift+Tab, and turns Enter and Escape into commands.
bool IsForDialogManager(MSG& message) {
    if (message.hwnd == nullptr)
        return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr)
        return false;
    // A non-zero result means the command has already been sent, so the message must not be
    // dispatched as well.
    if (IsMainWindow(root) && TranslateAcceleratorW(root, MainWindowKeys(), &message) != 0)
        return true;
    return IsDialogMessageW(root, &message) != FALSE;
}

} // namespace

void RunMessagesWhile(const std::function<bool()>& condition) {
    MSG message{};
    while (condition()) {
        // This sleeps until a message arrives, so a change of the condition is noticed only after
        // the next one.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW has removed WM_QUIT from the queue; it is posted again with the same
            // exit code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1)
            return;
        if (IsForDialogManager(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunEventLoop() {
    MSG message{};
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        // -1 is an error and leaves no message to dispatch, yet a plain test for non-zero would
        // accept it.
        if (got == -1)
            return 1;
        if (IsForDialogManager(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace quillmere::ui::win32
