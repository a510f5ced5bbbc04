#pragma once

#include "discovery/FoundFile.h"
#include "ui/common/WindowDescription.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FocusMemory.h"
#include "ui/win32/Unit2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The main window: three path fields with their pickers, the button that runs the conversion into
// Memo1, the notice line and the "?" button of the About window. Fixed size, no maximise box,
// centred on the desktop; every field starts empty. Closing it ends the program.
class TForm1 {
  public:
    static constexpr const wchar_t* kClassName = L"TForm1";
    static void Register(HINSTANCE instance);

    // Creates the window hidden, and the About window with it.
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const noexcept { return handle_; }
    HWND Control(std::string_view name) const { return controls_.Find(name); }
    TAbout& About() { return *About_; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void ControlCommand(int id, int code);
    // Enter, through the dialog manager: presses the focused button.
    void EnterPressed();
    // The dialog manager's question for the default button (the one Enter presses): the focused
    // button, or none while a field has the focus. The dialog manager gives that button the
    // default look as Tab walks on.
    LRESULT DefaultButtonId() const;
    LRESULT ColourStatic(HDC dc, HWND control);

    // Runs the conversion on the three field texts as they are. A reading failure shows the error
    // box after the entries read up to then are in Memo1.
    void Button1Click();
    // The pickers: the UT2004 and UT99 fields take the folder of the picked file, the Q3 field the
    // whole path. Cancel leaves the field as it was.
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // Shows the About window modally and returns when it is closed.
    void Button5Click();

    void Pick(std::string_view button);
    // Sets OpenDialog1's filter, proposed file name and starting folder (the folder of the
    // picker's game's first file found) afresh and shows it; the picked path, or nothing on Cancel.
    std::optional<std::wstring> OpenDialog1(const common::PickerDescription& picker);
    // The games' files on this machine, looked for at the first pick (not at start-up) and kept
    // while the window lives.
    const std::vector<discovery::FoundFile>& FoundFiles();

    HWND handle_ = nullptr;
    bool destroying_ = false;
    FontSet fonts_;
    ControlSet controls_;
    FocusMemory focus_{nullptr, nullptr};
    std::unique_ptr<TAbout> About_;
    std::optional<std::vector<discovery::FoundFile>> found_;
};

} // namespace quillmere::ui::win32
