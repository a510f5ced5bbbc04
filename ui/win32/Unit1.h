#pragma once

#include "discovery/FoundFile.h"
#include "discovery/TorvixIniFinder.h"
#include "ui/common/WindowDescription.h"
#include "ui/win32/Application.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FieldBalloon.h"
#include "ui/win32/FocusMemory.h"
#include "ui/win32/Unit2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <shellapi.h>
#include <windows.h>

namespace quillmere::ui::win32 {

// The main window: three path fields with their pickers, the button that runs the conversion into
// Memo1, the notice line and the "?" button of the About window. Fixed size, no maximise box,
// centred on the desktop; every field starts empty. Closing it ends the program.
// "Добавить в torvix.ini…" (Ctrl+S anywhere in the window, the box's context menu, a file dropped
// onto the box) puts the entries of the last run into a torvix.ini, after a confirmation.
class TForm1 {
  public:
    static constexpr const wchar_t* kClassName = L"TForm1";
    // The command of "Добавить в torvix.ini…", which Ctrl+S gives too; no control has this id.
    static constexpr int kMergeCommand = 90;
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
    friend LRESULT CALLBACK ObjectWindowProc<TForm1>(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void ControlCommand(int id, int code);
    // Enter, through the dialog manager: presses the focused button; in a path field, Button1.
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
    // After a run: a balloon (FieldBalloon) at the first path field with a note
    // (common::FieldNotes): one that is not empty but gave no file, saying why, or one whose
    // game keeps its settings in the user's VirtualStore, saying where.
    void ShowFieldNote();
    // "Добавить в torvix.ini…": the picker of torvix.ini, then MergeInto the file picked; nothing
    // when the box holds no entries of a finished run.
    void MergeClick();
    // The confirmation of the merge of the last run's entries into the file, then the merge when
    // "Добавить" is pressed, and its result or the error box.
    void MergeInto(const std::wstring& path);
    // The box's context menu, at a point of the screen (or under the caret for the keyboard's
    // menu, when point is -1, -1): "Копировать", "Выделить всё" and the merge.
    void MemoMenu(LPARAM point);
    void MemoDrop(HDROP drop);

    void Pick(std::string_view button);
    // The picker's file-open dialog (ShowFileOpenDialog), opening where common::PickerStartFolder
    // says for the field's path, offering the game's files found when there are several; the
    // picked path, or nothing on Cancel.
    std::optional<std::wstring> OpenDialog1(const common::PickerDescription& picker,
                                            const std::string& fieldPath);
    // The games' files on this machine, looked for at the first pick (not at start-up) and kept
    // while the window lives.
    const std::vector<discovery::FoundFile>& FoundFiles();

    HWND handle_ = nullptr;
    bool destroying_ = false;
    FontSet fonts_;
    ControlSet controls_;
    FocusMemory focus_{nullptr, nullptr};
    FieldBalloon balloon_;
    std::unique_ptr<TAbout> About_;
    std::optional<std::vector<discovery::FoundFile>> found_;
    // The entries the box shows, as bytes, after a run that ended without a failure and gave any.
    std::optional<std::vector<std::string>> lastRun_;
    // The torvix.ini files on this machine, looked for at the first merge and kept.
    std::optional<std::vector<discovery::FoundTorvixIni>> torvixFound_;
};

} // namespace quillmere::ui::win32
