#include "ui/win32/FileOpenDialog.h"

#include "ui/common/TorvixMerge.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace quillmere::ui::win32 {

std::optional<std::wstring> ShowFileOpenDialog(HWND owner, const common::PickerDescription& picker,
                                               const std::wstring& startFolder) {
    // "name\0pattern\0\0"
    std::wstring filter = Wide(picker.filterName);
    filter += L'\0';
    filter += Wide(picker.filterPattern);
    filter += L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring proposed = Wide(picker.proposedName);
    std::copy(proposed.begin(), proposed.end(), file.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.Flags =
        OFN_EXPLORER | OFN_READONLY | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return std::wstring(file.data());
}

std::optional<std::wstring> ShowTorvixOpenDialog(HWND owner, const std::wstring& startFolder) {
    // "torvix.ini\0torvix.ini\0Все файлы\0*.*\0\0"
    const std::wstring name = Wide(common::kTorvixFileName);
    std::wstring filter = name + L'\0' + name + L'\0' + Wide(common::kAllFilesFilterName) + L'\0';
    filter += L"*.*";
    filter += L'\0';
    const std::wstring title = Wide(common::kTorvixPickerTitle);
    std::vector<wchar_t> file(32768, L'\0');
    std::copy(name.begin(), name.end(), file.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                   OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return std::wstring(file.data());
}

} // namespace quillmere::ui::win32
