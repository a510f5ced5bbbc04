#pragma once

#include "ui/common/PickerStart.h"
#include "ui/common/WindowDescription.h"

#include <optional>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The system's file-open dialog for one "..." button, owned by owner: the picker's filter and
// proposed file name, set afresh on every call; opening in startFolder (the system's choice when
// it is empty); the read-only box on but never shown; resizable; the named file need not exist;
// the program's current folder stays where it was. With choices (common::PickerChoices), the
// drop-down of the game's files found under the filter (FoundFilesList). The picked path, or
// nothing on Cancel.
std::optional<std::wstring>
ShowFileOpenDialog(HWND owner, const common::PickerDescription& picker,
                   const std::wstring& startFolder,
                   const std::vector<common::FoundChoice>& choices = {});

// The system's file-open dialog for torvix.ini, owned by owner: titled
// common::kTorvixPickerTitle, filters "torvix.ini" and all files, the file must exist; opening in
// startFolder (the system's choice when it is empty). The picked path, or nothing on Cancel.
std::optional<std::wstring> ShowTorvixOpenDialog(HWND owner, const std::wstring& startFolder);

} // namespace quillmere::ui::win32
