#pragma once

#include "ui/common/PickerStart.h"

#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commdlg.h>

namespace quillmere::ui::win32 {

// The drop-down of the game's files found that a picker's file-open dialog shows under its
// filter (the template kFoundFilesTemplate, run by a hook: the places bar is not ours to fill
// without COM). Choosing a file takes the dialog to its folder and proposes the file there, so
// that Open, or Enter in the drop-down, picks it. The item of the folder the dialog shows is the
// one selected; none while it shows another. Lives as long as the dialog runs.
class FoundFilesList {
  public:
    explicit FoundFilesList(const std::vector<common::FoundChoice>& choices);
    FoundFilesList(const FoundFilesList&) = delete;
    FoundFilesList& operator=(const FoundFilesList&) = delete;

    // Adds the template and the hook to the dialog's settings (with OFN_EXPLORER).
    void Attach(OPENFILENAMEW& dialog);

  private:
    struct Item {
        std::wstring label;
        std::wstring folder;
        std::wstring name;
    };

    static UINT_PTR CALLBACK HookProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void Fill();
    // Lines the caption up with the filter's label, the drop-down with the filter's list.
    void Layout();
    // After a change of the drop-down: goes to the item chosen once the list is closed.
    void SelectionSettled();
    void GoTo(int index);
    // Once the dialog has gone: the file's name in the name box (its whole path if the dialog
    // did not go), and the keyboard back in the drop-down.
    void Propose();
    void FolderChanged();

    HWND Dialog() const { return GetParent(child_); }
    HWND List() const;

    std::vector<Item> items_;
    HWND child_ = nullptr;
    // The item whose folder the dialog shows, or -1.
    int shown_ = -1;
    // The item gone to, until Propose.
    int going_ = -1;
    bool listHadFocus_ = false;
};

// The drop-down in a file-open dialog that shows one, or nullptr: for what drives or checks the
// dialog from outside, which knows the dialog and not the template's child inside it.
HWND FoundFilesListIn(HWND dialog);

} // namespace quillmere::ui::win32
