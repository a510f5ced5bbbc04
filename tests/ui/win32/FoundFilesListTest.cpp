// The pickers' drop-down of the game's files found, driven by keys from the watcher's thread while
// the file-open dialog runs on the test's: what it lists, how the keyboard reaches it, and where
// choosing a file takes the dialog and what Open returns then.

#include "ui/win32/FoundFilesList.h"
#include "tests/ui/win32/WindowFixture.h"
#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/Resources.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>
#include <dlgs.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace quillmere::testing;
using quillmere::ui::win32::FoundFilesListIn;
using quillmere::ui::win32::WindowText;

namespace {

// The window that has the keyboard in the thread that runs the dialog.
HWND FocusOf(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

// A key pressed on the focused window of the dialog's thread, as the keyboard posts it.
void PostKey(HWND dialog, WORD key) {
    const HWND focused = FocusOf(dialog);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focused, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(focused, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

std::wstring DialogFolder(HWND dialog) {
    wchar_t folder[MAX_PATH * 4] = {};
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH * 4, reinterpret_cast<LPARAM>(folder));
    return folder;
}

std::wstring NameBoxText(HWND dialog) {
    HWND name = GetDlgItem(dialog, cmb13);
    if (name == nullptr)
        name = GetDlgItem(dialog, edt1);
    return TextOf(name);
}

// Waits up to five seconds for a condition the dialog's thread brings about.
template <class Condition> bool Eventually(Condition condition) {
    for (int i = 0; i < 250; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

std::vector<std::wstring> Items(HWND list) {
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

class FoundFilesListTest : public WindowFixture {};

} // namespace

TEST_F(FoundFilesListTest, Q3PickerListsTheFilesFoundAndGoesToTheOneChosenByKeys) {
    const FoundQ3Files found({L"baseq3", L"defrag", L"osp"});
    struct Seen {
        std::vector<std::wstring> items;
        int selected = -2;
        std::wstring caption;
        std::wstring startFolder;
        int tabsToList = 0;
        bool wentThere = false;
        std::wstring nameThere;
        int selectedThere = -2;
        bool focusStayed = false;
    } seen;
    ModalWatcher dialog(Form(), L"#32770", [&seen](HWND picker) {
        const HWND list = FoundFilesListIn(picker);
        if (list == nullptr) {
            PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        seen.items = Items(list);
        seen.selected = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
        seen.caption = TextOf(GetDlgItem(GetParent(list), kFoundFilesLabelId));
        seen.startFolder = DialogFolder(picker);

        // Tab, from the name box where the dialog starts, reaches the drop-down.
        for (int tab = 1; tab <= 20 && seen.tabsToList == 0; ++tab) {
            PostKey(picker, VK_TAB);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (FocusOf(picker) == list)
                seen.tabsToList = tab;
        }

        // The second file: one step down in the closed drop-down.
        PostKey(picker, VK_DOWN);
        const std::wstring defrag = L"\\defrag";
        seen.wentThere = Eventually([&] {
            const std::wstring folder = DialogFolder(picker);
            return folder.size() >= defrag.size() &&
                   folder.compare(folder.size() - defrag.size(), defrag.size(), defrag) == 0 &&
                   !NameBoxText(picker).empty();
        });
        seen.nameThere = NameBoxText(picker);
        seen.selectedThere = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
        seen.focusStayed = Eventually([&] { return FocusOf(picker) == list; });
        // Enter in the drop-down is Open.
        PostKey(picker, VK_RETURN);
    });
    Click("Button4");
    ASSERT_TRUE(dialog.Met());
    EXPECT_EQ(seen.items, (std::vector<std::wstring>{L"Q3 · папка пользователя", L"Q3 · мод defrag",
                                                     L"Q3 · мод osp"}));
    EXPECT_EQ(seen.caption, L"&Найденные файлы :");
    // It opens in baseq3's folder, the first file's, and says so.
    EXPECT_EQ(seen.startFolder, found.File(L"baseq3").parent_path().wstring());
    EXPECT_EQ(seen.selected, 0);
    EXPECT_GT(seen.tabsToList, 0) << "Tab reaches the drop-down";
    EXPECT_TRUE(seen.wentThere);
    EXPECT_EQ(seen.nameThere, L"q3config.cfg");
    EXPECT_EQ(seen.selectedThere, 1);
    EXPECT_TRUE(seen.focusStayed) << "the keyboard stays in the drop-down";
    EXPECT_EQ(WindowText(Control("LabeledEdit3")), found.File(L"defrag").wstring());
}

TEST_F(FoundFilesListTest, NoDropDownWithoutSeveralFilesOfThePickersGame) {
    struct Case {
        const char* what;
        std::vector<std::wstring> folders;
        const char* button;
    };
    const Case cases[] = {
        {"one q3config.cfg", {L"baseq3"}, "Button4"},
        {"three q3config.cfg, the UT2004 picker", {L"baseq3", L"defrag", L"osp"}, "Button2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FoundQ3Files found(c.folders);
        bool hasList = true;
        std::wstring folder;
        ModalWatcher dialog(Form(), L"#32770", [&](HWND picker) {
            hasList = FoundFilesListIn(picker) != nullptr;
            folder = DialogFolder(picker);
            PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
        });
        Click(c.button);
        ASSERT_TRUE(dialog.Met());
        EXPECT_FALSE(hasList);
        if (std::string_view(c.button) == "Button4") {
            EXPECT_EQ(folder, found.File(L"baseq3").parent_path().wstring());
        }
    }
}
