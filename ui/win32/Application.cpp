#include "ui/win32/Application.h"

#include "conversion/EInOutError.h"
#include "ui/common/ErrorBox.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <stdexcept>

namespace quillmere::ui::win32 {

void PrepareApplication(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1::Register(instance);
    TAbout::Register(instance);
}

void ShowErrorBox(HWND owner, const std::exception& failure) {
    const std::u16string message = common::ErrorBoxMessage(conversion::FailureMessage(failure));
    const std::wstring title(AsWide(common::kErrorBoxTitle));
    MessageBoxW(owner, std::wstring(AsWide(message)).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

LRESULT GuardHandler(const std::function<LRESULT()>& handler, HWND window) {
    try {
        return handler();
    } catch (const std::exception& failure) {
        ShowErrorBox(window, failure);
    } catch (...) {
        ShowErrorBox(window, std::runtime_error("Unknown failure"));
    }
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
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void CentreOnWorkArea(HWND window) {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The dialog manager of the top-level window the message is for walks Tab and Shift+Tab, and
// turns Enter and Escape into commands.
bool IsForDialogManager(MSG& message) {
    if (message.hwnd == nullptr)
        return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    return root != nullptr && IsDialogMessageW(root, &message);
}

} // namespace

void RunMessagesWhile(const std::function<bool()>& condition) {
    MSG message{};
    while (condition()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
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
