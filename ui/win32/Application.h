#pragma once

#include "ui/common/WindowDescription.h"

#include <exception>
#include <functional>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// Start-up: the common controls, the window classes. Call once before the first window.
void PrepareApplication(HINSTANCE instance);

// Runs handler and ends any exception it throws in the error box (ShowErrorBox) instead of letting
// it through the system's code, which it must never cross.
LRESULT GuardHandler(const std::function<LRESULT()>& handler, HWND window);

// The class of one of our windows: its procedure, the arrow cursor and the dialog face colour.
// The caller adds what differs (the icon) and registers it.
WNDCLASSEXW FaceColouredClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// The object behind one of our windows: CreateWindowExW's creation parameter, kept in the window's
// user data from WM_NCCREATE on. Null for the few messages that come before it.
template <class Window> Window* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedure of each of our window classes: finds the window's object (WindowObject),
// gives it its handle on WM_NCCREATE, before CreateWindowExW returns it, and hands every message
// to its Dispatch through GuardHandler; the few messages before WM_NCCREATE go to DefWindowProcW.
// The window's class makes it a friend, for its handle_ and Dispatch.
template <class Window>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self = WindowObject<Window>(window, message, lParam);
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE)
        self->handle_ = window;
    return GuardHandler([&] { return self->Dispatch(message, wParam, lParam); }, window);
}

// The outer size of a window whose client area is the description's, scaled to the screen.
SIZE FrameSize(const common::WindowDescription& window, DWORD style, DWORD exStyle);

// Places a window in the centre of the desktop's work area.
void CentreOnWorkArea(HWND window);

// Takes and dispatches messages, Tab and Enter through the dialog manager of the active window,
// Ctrl+S as the main window's command TForm1::kMergeCommand, while condition holds; WM_QUIT ends it
// too and is put back for the outer loop.
void RunMessagesWhile(const std::function<bool()>& condition);

// The event loop: runs until the main window is closed; gives the exit code.
int RunEventLoop();

} // namespace quillmere::ui::win32
