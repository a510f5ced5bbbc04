#include "ui/win32/Controls.h"

#include "ui/win32/Resources.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace quillmere::ui::win32 {

namespace {

using common::ControlDescription;
using common::ControlKind;

// The resource of a row's icon: common::kPictures names the icon, the resource script gives each
// icon file its id.
int IconOf(std::string_view picture) {
    const auto* row = std::find_if(std::begin(common::kPictures), std::end(common::kPictures),
                                   [picture](const auto& p) { return p.picture == picture; });
    const std::string_view icon = row->icon;
    return icon == "ut2004" ? kIconUT2004 : icon == "ut99" ? kIconUT99 : kIconQ3;
}

SIZE TextExtent(HWND control, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT room{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {room.right - room.left, room.bottom - room.top};
}

// The controls in the order they are created: by tab order, a panel's contents just before the
// panel (so that they lie above it), and the controls outside the tab order first.
std::vector<const ControlDescription*> CreationOrder(const common::WindowDescription& window) {
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : window.controls)
        if (control.tabIndex == common::kNoTabStop && control.parent == window.name)
            order.push_back(&control);
    for (const ControlDescription* control : common::TabOrder(window)) {
        for (const ControlDescription& inside : window.controls)
            if (inside.parent == control->name)
                order.push_back(&inside);
        order.push_back(control);
    }
    return order;
}

// A push button looks like the default button (the one Enter presses) while it has the focus, and
// only then, as in the system's dialog boxes: the dialog manager gives that look when Tab brings
// the focus to a button, but nothing takes it away when a click puts the focus into a field.
LRESULT CALLBACK PushButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        const auto look =
            static_cast<WPARAM>(message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) != static_cast<LONG>(look))
            SendMessageW(button, BM_SETSTYLE, look, TRUE);
    }
    return result;
}

} // namespace

void DrawPanel(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    // A raised inner and a lowered outer bevel: the etched edge.
    DrawEdge(item.hDC, &area, EDGE_ETCHED, BF_RECT);
}

void ControlSet::Create(HWND parent, const common::WindowDescription& window, FontSet& fonts) {
    for (const ControlDescription* control : CreationOrder(window)) {
        const auto index = static_cast<int>(control - window.controls.data());
        const HWND made = CreateOne(parent, window, *control, kFirstId + index, fonts);
        controls_.emplace(std::string(control->name), made);
        names_.emplace(kFirstId + index, std::string(control->name));
    }
}

HWND ControlSet::Find(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

std::string_view ControlSet::NameOf(int id) const {
    const auto found = names_.find(id);
    return found == names_.end() ? std::string_view() : std::string_view(found->second);
}

HWND ControlSet::CreateOne(HWND parent, const common::WindowDescription& window,
                           const ControlDescription& control, int id, FontSet& fonts) {
    const common::Bounds at = common::WindowBounds(window, control);
    const int left = Scaled(at.left);
    const int top = Scaled(at.top);
    const int width = Scaled(at.width);
    const int height = Scaled(at.height);
    const std::wstring text = Wide(control.text);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const DWORD tabStop = control.tabIndex == common::kNoTabStop ? 0 : WS_TABSTOP;
    const HFONT windowFont = fonts.Get(window.font);

    const auto make = [&](DWORD exStyle, const wchar_t* className, const std::wstring& caption,
                          DWORD style, int x, int y, int w, int h, HMENU controlId) {
        const HWND made = CreateWindowExW(exStyle, className, caption.c_str(), child | style, x, y,
                                          w, h, parent, controlId, instance, nullptr);
        return made;
    };

    HWND made = nullptr;
    switch (control.kind) {
    case ControlKind::Picture: {
        made =
            make(0, L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, left, top, width, height, menu);
        const auto icon =
            static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconOf(control.name)),
                                          IMAGE_ICON, width, height, LR_SHARED));
        SendMessageW(made, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        return made;
    }
    case ControlKind::LabeledEdit: {
        // The caption first: sized to its text, its bottom kCaptionGap above the field.
        const HFONT captionFont = fonts.Get(control.font);
        const HWND caption =
            make(0, L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, left, top, 0, 0, nullptr);
        SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont), FALSE);
        const SIZE size = TextExtent(caption, captionFont, text);
        SetWindowPos(caption, nullptr, left, top - Scaled(common::kCaptionGap) - size.cy, size.cx,
                     size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        controls_.emplace(std::string(control.name) + "Label", caption);
        made = make(WS_EX_CLIENTEDGE, L"EDIT", L"", ES_AUTOHSCROLL | tabStop, left, top, width,
                    height, menu);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
        return made;
    }
    case ControlKind::Memo:
        made = make(WS_EX_STATICEDGE, L"EDIT", L"",
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                        tabStop,
                    left, top, width, height, menu);
        // No limit but memory: a long list must not be cut at the default 30,000 characters.
        SendMessageW(made, EM_SETLIMITTEXT, 0, 0);
        break;
    case ControlKind::Button:
        made = make(0, L"BUTTON", text, BS_PUSHBUTTON | tabStop, left, top, width, height, menu);
        SetWindowSubclass(made, PushButtonProc, 1, 0);
        break;
    case ControlKind::Panel:
        // Drawn by its window (DrawPanel): an etched frame alone would leave its inside unpainted
        // under a window that clips its children.
        made = make(0, L"STATIC", L"", SS_OWNERDRAW, left, top, width, height, menu);
        return made;
    case ControlKind::Label: {
        DWORD style = SS_NOPREFIX | (control.centred ? SS_CENTER : SS_LEFT);
        if (!control.wordWrap && !control.centred)
            style |= SS_LEFTNOWORDWRAP;
        made = make(0, L"STATIC", text, style, left, top, width, height, menu);
        if (control.sizedToText) {
            const SIZE size = TextExtent(made, fonts.Get(control.font), text);
            SetWindowPos(made, nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    }
    }
    const HFONT font = control.font.family.empty() ? windowFont : fonts.Get(control.font);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
}

} // namespace quillmere::ui::win32
