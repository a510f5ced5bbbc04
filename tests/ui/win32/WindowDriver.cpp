// quillmere-window-driver.exe: not a test. Drives a running quillmere.exe from another process for
// scripts/screenshot-windows.sh, one step a call:
//   wait CLASS           waits (up to 20 s) until a visible top-level window of that class is up
//   type CONTROL TEXT    sets a field's text
//   click CONTROL        presses a button (posted: a modal window it opens does not block us)
//   merge                gives the main window the command Ctrl+S gives ("Добавить в torvix.ini…")
//   pick CLASS FILE      names FILE in the visible file dialog of that class and presses its OK
//   close CLASS          closes the visible top-level window of that class
//   look-in CLASS        drops down the "Look in" list of the visible file dialog of that class
//   gone CLASS           waits (up to 20 s) until no visible top-level window of that class is up
//   folder CLASS         prints the folder the visible file dialog of that class is showing
//   found CLASS          prints the items of the drop-down of the files found in the visible file
//                        dialog of that class, one a line (fails when it has none)
//   found-open CLASS     drops that list down
//   found-down CLASS     presses the down arrow in it (the next file)
//   hold FILE            holds the file open for writing until ended
// Controls go by their names in the window's description.

#include "ui/common/WindowDescription.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FoundFilesList.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

namespace {

HWND FindVisible(const wchar_t* className) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, className, nullptr))
        if (IsWindowVisible(window))
            return window;
    return nullptr;
}

// The control of that name in the running main window, by the command id the window gave it.
HWND FindControl(const wchar_t* wideName) {
    const HWND form = FindVisible(L"TForm1");
    if (form == nullptr)
        return nullptr;
    const auto& controls = quillmere::ui::common::Form1Description().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string_view name = controls[i].name;
        if (std::wstring(name.begin(), name.end()) == wideName)
            return GetDlgItem(form,
                              quillmere::ui::win32::ControlSet::kFirstId + static_cast<int>(i));
    }
    return nullptr;
}

// The folder a file dialog of another process shows: CDM_GETFOLDERPATH writes it into a buffer
// of that process, which is read back from here.
std::wstring DialogFolder(HWND dialog) {
    DWORD processId = 0;
    GetWindowThreadProcessId(dialog, &processId);
    const HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr)
        return {};
    constexpr std::size_t kChars = 32768;
    std::wstring folder;
    void* remote =
        VirtualAllocEx(process, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    DWORD_PTR length = 0;
    if (remote != nullptr &&
        SendMessageTimeoutW(dialog, CDM_GETFOLDERPATH, kChars, reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 5000, &length) != 0 &&
        static_cast<LONG_PTR>(length) > 0) {
        std::vector<wchar_t> text(kChars, L'\0');
        SIZE_T read = 0;
        if (ReadProcessMemory(process, remote, text.data(), text.size() * sizeof(wchar_t), &read))
            folder.assign(text.data(), wcsnlen(text.data(), read / sizeof(wchar_t)));
    }
    if (remote != nullptr)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return folder;
}

// The drop-down of the files found in the visible file dialog of that class, or nullptr.
HWND FoundFilesList(const wchar_t* className) {
    const HWND dialog = FindVisible(className);
    return dialog == nullptr ? nullptr : quillmere::ui::win32::FoundFilesListIn(dialog);
}

void PrintLine(const std::wstring& text) {
    // UTF-8, whatever the console's code page.
    const std::string utf8 = quillmere::ui::win32::Utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wstring(argv[1]) == L"merge") {
        // As the accelerator sends it (a notification code of 1), so it does not wait on the
        // modal windows the command opens.
        const HWND form = FindVisible(L"TForm1");
        return form != nullptr &&
                       PostMessageW(form, WM_COMMAND,
                                    MAKEWPARAM(quillmere::ui::win32::TForm1::kMergeCommand, 1), 0)
                   ? 0
                   : 1;
    }
    if (argc < 3)
        return 2;
    const std::wstring step = argv[1];
    if (step == L"wait") {
        for (int i = 0; i < 200; ++i) {
            if (FindVisible(argv[2]) != nullptr)
                return 0;
            Sleep(100);
        }
        return 1;
    }
    if (step == L"gone") {
        for (int i = 0; i < 200; ++i) {
            if (FindVisible(argv[2]) == nullptr)
                return 0;
            Sleep(100);
        }
        return 1;
    }
    if (step == L"type" && argc == 4) {
        const HWND field = FindControl(argv[2]);
        return field != nullptr &&
                       SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]))
                   ? 0
                   : 1;
    }
    if (step == L"click") {
        const HWND button = FindControl(argv[2]);
        return button != nullptr && PostMessageW(button, BM_CLICK, 0, 0) ? 0 : 1;
    }
    if (step == L"close") {
        const HWND window = FindVisible(argv[2]);
        return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (step == L"folder") {
        const HWND dialog = FindVisible(argv[2]);
        const std::wstring folder = dialog != nullptr ? DialogFolder(dialog) : std::wstring();
        if (folder.empty())
            return 1;
        PrintLine(folder);
        return 0;
    }
    if (step == L"found") {
        const HWND list = FoundFilesList(argv[2]);
        if (list == nullptr)
            return 1;
        const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring item(static_cast<std::size_t>(
                                  std::max<LRESULT>(0, SendMessageW(list, CB_GETLBTEXTLEN, i, 0))),
                              L'\0');
            item.resize(static_cast<std::size_t>(std::max<LRESULT>(
                0, SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data())))));
            PrintLine(item);
        }
        return 0;
    }
    if (step == L"found-open") {
        const HWND list = FoundFilesList(argv[2]);
        return list != nullptr && PostMessageW(list, CB_SHOWDROPDOWN, TRUE, 0) ? 0 : 1;
    }
    if (step == L"found-down") {
        const HWND list = FoundFilesList(argv[2]);
        if (list == nullptr)
            return 1;
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(VK_DOWN, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1 | scan);
        PostMessageW(list, WM_KEYUP, VK_DOWN, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
        return 0;
    }
    if (step == L"pick" && argc == 4) {
        // The name field is a combo box in the Explorer-style dialog, an edit in the old one.
        const HWND dialog = FindVisible(argv[2]);
        HWND name = dialog != nullptr ? GetDlgItem(dialog, cmb13) : nullptr;
        if (name == nullptr && dialog != nullptr)
            name = GetDlgItem(dialog, edt1);
        return name != nullptr &&
                       SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3])) &&
                       PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)))
                   ? 0
                   : 1;
    }
    if (step == L"look-in") {
        const HWND dialog = FindVisible(argv[2]);
        const HWND lookIn = dialog != nullptr ? GetDlgItem(dialog, cmb2) : nullptr;
        return lookIn != nullptr && PostMessageW(lookIn, CB_SHOWDROPDOWN, TRUE, 0) ? 0 : 1;
    }
    if (step == L"hold") {
        const HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        Sleep(INFINITE);
    }
    return 2;
}
