#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// What the system's dialog boxes do for their controls, for a window that is not one: the control
// that had the keyboard focus when the window lost the activation (to another program, to a modal
// window it opened, to the taskbar) gets the focus back when the window is activated or restored
// again. Without it the focus would sit on the window itself: typing would go nowhere and Tab
// would start again at the first control.
class FocusMemory {
  public:
    // first: the control that has the focus until the user moves it.
    FocusMemory(HWND window, HWND first) noexcept : window_(window), remembered_(first) {}

    // The window's WM_ACTIVATE: remembers the focused control on the way out, gives it the focus
    // back on the way in. The message must not reach DefWindowProcW afterwards, which would put
    // the focus on the window itself.
    void Activate(WPARAM wParam);
    // The window's WM_SETFOCUS (the window itself got the focus: restored from the taskbar, say):
    // passes the focus on to the remembered control.
    void Restore();

  private:
    HWND window_;
    HWND remembered_;
};

} // namespace quillmere::ui::win32
