#pragma once

#include "ui/win32/Controls.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The About window: three lines of static text, a dialog border with the close box only, centred.
// Created hidden at start-up and kept; ShowModal shows it and returns when it is closed: with the
// close box, Alt+F4, Escape, or Enter or Space as an OK button would.
class TAbout {
  public:
    static constexpr const wchar_t* kClassName = L"TAbout";
    static void Register(HINSTANCE instance);

    explicit TAbout(HWND owner);
    ~TAbout();
    TAbout(const TAbout&) = delete;
    TAbout& operator=(const TAbout&) = delete;

    HWND Handle() const noexcept { return handle_; }
    HWND Control(std::string_view name) const { return controls_.Find(name); }

    // Disables the owner, shows the window and runs the messages until the window is closed.
    void ShowModal();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void FormCreate();
    void FormClose();

    HWND handle_ = nullptr;
    HWND owner_;
    bool shown_ = false;
    FontSet fonts_;
    ControlSet controls_;
};

} // namespace quillmere::ui::win32
