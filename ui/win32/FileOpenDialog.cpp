#include "ui/win32/FileOpenDialog.h"

#include "ui/common/TorvixMerge.h"
#include "ui/win32/FoundFilesList.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace quillmere::ui::win32 {

namespace {

// The system's open dialog over a filter ("name\0pattern\0...\0"), the file name it proposes and
// an optional title (nullptr: the system's own), with the drop-down of the files found when
// found is given; the path picked, or nothing when cancelled.
std::optional<std::wstring> RunOpenDialog(HWND owner, const std::wstring& filter,
                                          const std::wstring& proposedName, const wchar_t* title,
                                          const std::wstring& startFolder, DWORD flags,
                                          FoundFilesList* found = nullptr) {
    std::vector<wchar_t> file(32768, L'\0');
    std::copy(proposedName.begin(), proposedName.end(), file.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title;
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.Flags = flags;
    if (found != nullptr)
        found->Attach(dialog);
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return std::wstring(file.data());
}

} // namespace

std::optional<std::wstring> ShowFileOpenDialog(HWND owner, const common::PickerDescription& picker,
                                               const std::wstring& startFolder,
                                               const std::vector<common::FoundChoice>& choices) {
    // "name\0pattern\0\0"
    std::wstring filter = Wide(picker.filterName);
    filter += L'\0';
    filter += Wide(picker.filterPattern);
    filter += L'\0';
    // The system's plain dialog when there is nothing to choose from: a hook would make Windows
    // show its older one.
    FoundFilesList found(choices);
    return RunOpenDialog(owner, filter, Wide(picker.proposedName), nullptr, startFolder,
                         OFN_EXPLORER | OFN_READONLY | OFN_HIDEREADONLY | OFN_ENABLESIZING |
                             OFN_NOCHANGEDIR,
                         choices.empty() ? nullptr : &found);
}

std::optional<std::wstring> ShowTorvixOpenDialog(HWND owner, const std::wstring& startFolder) {
    // "torvix.ini\0torvix.ini\0Все файлы\0*.*\0\0"
    const std::wstring name = Wide(common::kTorvixFileName);
    std::wstring filter = name + L'\0' + name + L'\0' + Wide(common::kAllFilesFilterName) + L'\0';
    filter += L"*.*";
    filter += L'\0';
    const std::wstring title = Wide(common::kTorvixPickerTitle);
    return RunOpenDialog(owner, filter, name, title.c_str(), startFolder,
                         OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                             OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
}

} // namespace quillmere::ui::win32
