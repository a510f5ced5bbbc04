#pragma once

#include "ui/win32/Application.h"
#include "ui/win32/Controls.h"

#include <string>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The confirmation of the merge into torvix.ini (common::ConfirmMergeDescription): what will be
// added, the new lines in a read-only list, "Добавить" (the default button, with the focus) and
// "Отмена" (also Escape, Alt+F4 and the close box). Made for one question and destroyed after it.
class TConfirmMerge {
  public:
    static constexpr const wchar_t* kClassName = L"TConfirmMerge";
    static void Register(HINSTANCE instance);

    explicit TConfirmMerge(HWND owner);
    ~TConfirmMerge();
    TConfirmMerge(const TConfirmMerge&) = delete;
    TConfirmMerge& operator=(const TConfirmMerge&) = delete;

    HWND Handle() const noexcept { return handle_; }
    HWND Control(std::string_view name) const { return controls_.Find(name); }

    // Disables the owner, shows summary and lines (CR LF between them) and runs the messages until
    // the window is answered; true when "Добавить" was pressed.
    bool Ask(const std::u16string& summary, const std::u16string& lines);

  private:
    friend LRESULT CALLBACK ObjectWindowProc<TConfirmMerge>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Answer(bool add);

    HWND handle_ = nullptr;
    HWND owner_;
    bool asking_ = false;
    bool added_ = false;
    FontSet fonts_;
    ControlSet controls_;
};

} // namespace quillmere::ui::win32
