#include "ui/win32/FocusMemory.h"

namespace quillmere::ui::win32 {

void FocusMemory::Activate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused))
            remembered_ = focused;
        return;
    }
    // Activated while minimised, the window takes the focus when it is restored (WM_SETFOCUS).
    if (HIWORD(wParam) == 0)
        Restore();
}

void FocusMemory::Restore() {
    HWND target = remembered_;
    // A control that went away or cannot take the focus now: the first one that can.
    if (target == nullptr || !IsChild(window_, target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = GetNextDlgTabItem(window_, nullptr, FALSE);
    if (target != nullptr)
        SetFocus(target);
}

} // namespace quillmere::ui::win32
