#pragma once

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// A balloon tip at a field, as the system's edit controls show one (EM_SHOWBALLOONTIP), made from
// a tooltip control of its own so that it looks and behaves the same wherever comctl32's edit
// control has no balloon of its own (Wine's). One balloon at a time; it stays until Hide().
class FieldBalloon {
  public:
    FieldBalloon() = default;
    ~FieldBalloon();
    FieldBalloon(const FieldBalloon&) = delete;
    FieldBalloon& operator=(const FieldBalloon&) = delete;

    // Shows text under title, its stem pointing at the middle of the field's lower edge.
    void Show(HWND field, const std::wstring& title, const std::wstring& text);
    void Hide();

  private:
    HWND owner_ = nullptr; // the field's window
    HWND tip_ = nullptr;
    HWND field_ = nullptr;
    std::wstring text_;
};

} // namespace quillmere::ui::win32
