/*
 * Shows a balloon through a tracking tooltip, which the program and not the mouse places, shows
 * and hides. The tooltip window is made on the first Show and reused. Show keeps owner_, field_
 * and text_ so that Hide can describe the same tool again to remove it.
 */
#include "ui/win32/FieldBalloon.h"

#include <commctrl.h>

namespace quillmere::ui::win32 {

namespace {

// The tooltip finds a tool by hwnd and uId together, so adding, showing and removing must use the
// same pair.
TTTOOLINFOW Tool(HWND owner, HWND field, std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    tool.lpszText = text.data();
    return tool;
}

} // namespace

FieldBalloon::~FieldBalloon() {
    if (tip_ != nullptr)
        DestroyWindow(tip_);
}

void FieldBalloon::Show(HWND field, const std::wstring& title, const std::wstring& text) {
    // Must come before owner_ changes, since Hide names the old tool by it.
    Hide();
    owner_ = GetAncestor(field, GA_ROOT);
    if (tip_ == nullptr)
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tip_ == nullptr)
        return;
    field_ = field;
    text_ = text;
    TTTOOLINFOW tool = Tool(owner_, field_, text_);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Without a maximum width the tooltip would not wrap its text.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
    SendMessageW(tip_, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(title.c_str()));
    RECT bounds{};
    GetWindowRect(field_, &bounds);
    SendMessageW(tip_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((bounds.left + bounds.right) / 2, bounds.bottom));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void FieldBalloon::Hide() {
    // field_ is null before the first Show and after a Hide, so repeated calls do nothing.
    if (tip_ == nullptr || field_ == nullptr)
        return;
    TTTOOLINFOW tool = Tool(owner_, field_, text_);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    field_ = nullptr;
}

} // namespace quillmere::ui::win32
