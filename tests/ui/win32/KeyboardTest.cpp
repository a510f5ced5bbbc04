// The window used by keyboard alone: the focus comes back to where the user left it whenever the
// main window gets the activation back (after a picker, the About window or the error box, after
// another window had it, after a restore from the taskbar), the default-button look follows the
// focus, and the About window closes with the keys of an OK button. Checked with the key messages
// a user's next key press would send.

#include "tests/ui/win32/WindowFixture.h"
#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>
#include <dlgs.h>

#include <functional>
#include <vector>

using namespace quillmere::testing;
using quillmere::ui::win32::WindowText;

namespace {

class KeyboardTest : public WindowFixture {
  protected:
    // The focus is on control, and Tab takes it on to next from there.
    void ExpectKeyboardOn(std::string_view control, std::string_view next) {
        EXPECT_EQ(GetFocus(), Control(control)) << "focus on " << control;
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), Control(next)) << "Tab from " << control << " to " << next;
    }

    void Focus(std::string_view control) {
        SetFocus(Control(control));
        ProcessPendingMessages();
    }

    // Types letters (capitals, pressed without Shift) into whatever has the focus, key by key.
    void TypeKeys(std::string_view letters) {
        for (const char letter : letters)
            PressKey(static_cast<WORD>(letter));
    }

    // The push buttons that look like the default button.
    std::vector<std::string_view> DefaultLooking() {
        std::vector<std::string_view> found;
        for (const std::string_view button :
             {"Button1", "Button2", "Button3", "Button4", "Button5"})
            if ((GetWindowLongW(Control(button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                found.push_back(button);
        return found;
    }

    // A mouse click into a control, as the user clicks it.
    void ClickInto(std::string_view control) {
        const HWND window = Control(control);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        ProcessPendingMessages();
    }
};

// Answers the modal window of className the way a user closes it: the file dialog and the error
// box with OK or Cancel, the About window with its close box.
ModalWatcher Answer(HWND form, const wchar_t* className, UINT command) {
    return ModalWatcher(form, className, [command](HWND window) {
        if (command == WM_CLOSE)
            PostMessageW(window, WM_CLOSE, 0, 0);
        else
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, static_cast<int>(command))));
    });
}

} // namespace

TEST_F(KeyboardTest, FocusComesBackToTheButtonAfterEveryModalWindow) {
    TempTree tree;
    const auto ini =
        tree.Write(L"UT2004/UT2004.ini", "Favorites=(IP=\"10.0.0.5\",QueryPort=778)\n");
    Type("LabeledEdit1", ini.parent_path().wstring());
    const HeldByAnotherProcess held(ini); // the conversion fails: the error box
    ASSERT_TRUE(held.Held());

    struct Case {
        const char* name;
        const char* button;
        WORD key;
        const wchar_t* className;
        UINT answer;
        const char* next;
    };
    const Case cases[] = {
        {"UT2004 picker, Enter, Cancel", "Button2", VK_RETURN, L"#32770", IDCANCEL, "Button3"},
        {"UT99 picker, Space, OK", "Button3", VK_SPACE, L"#32770", IDOK, "LabeledEdit3"},
        {"Q3 picker, Enter, OK", "Button4", VK_RETURN, L"#32770", IDOK, "Button5"},
        {"About, Space, close box", "Button5", VK_SPACE, L"TAbout", WM_CLOSE, "LabeledEdit1"},
        {"error box, Enter, OK", "Button1", VK_RETURN, L"#32770", IDOK, "Button2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Focus(c.button);
        ModalWatcher modal = Answer(Form(), c.className, c.answer);
        PressKey(c.key);
        ASSERT_TRUE(modal.Met());
        ProcessPendingMessages();
        EXPECT_EQ(GetActiveWindow(), Form());
        ExpectKeyboardOn(c.button, c.next);
    }
}

TEST_F(KeyboardTest, FocusComesBackToTheFieldWhenTheWindowIsActivatedAgain) {
    // Another program's window, clicked while the user was typing.
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<void()> comeBack;
    };
    const Case cases[] = {
        {"another window activated, then this one again",
         [other] {
             SetForegroundWindow(other);
             SetActiveWindow(other);
         },
         [this] {
             SetForegroundWindow(Form());
             SetActiveWindow(Form());
         }},
        {"minimised, then restored from the taskbar",
         [this] { SendMessageW(Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [this] { SendMessageW(Form(), WM_SYSCOMMAND, SC_RESTORE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type("LabeledEdit2", L"");
        Focus("LabeledEdit1");
        PressKey(VK_TAB);
        TypeKeys("AB");
        c.leave();
        ProcessPendingMessages();
        EXPECT_TRUE(GetActiveWindow() != Form() || IsIconic(Form()));
        c.comeBack();
        ProcessPendingMessages();
        EXPECT_EQ(GetActiveWindow(), Form());
        EXPECT_EQ(GetFocus(), Control("LabeledEdit2"));
        TypeKeys("C");
        EXPECT_EQ(WindowText(Control("LabeledEdit2")), L"abc") << "typing goes on in the field";
        ExpectKeyboardOn("LabeledEdit2", "Memo1");
    }
    DestroyWindow(other);
    ProcessPendingMessages();
}

TEST_F(KeyboardTest, DefaultButtonLookFollowsTheFocus) {
    Focus("LabeledEdit1");
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{});

    // Tab: LabeledEdit2, Memo1, Button1, Button2.
    for (int i = 0; i < 4; ++i)
        PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), Control("Button2"));
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{"Button2"});

    ClickInto("LabeledEdit1");
    ASSERT_EQ(GetFocus(), Control("LabeledEdit1"));
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{}) << "a field has the focus";

    // Shift+Tab from the first field wraps round to "?".
    PressKey(VK_TAB, true);
    ASSERT_EQ(GetFocus(), Control("Button5"));
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{"Button5"});

    ClickInto("Memo1");
    ASSERT_EQ(GetFocus(), Control("Memo1"));
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{});

    // From the box back to a button, and one button on to the next.
    PressKey(VK_TAB);
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{"Button1"});
    PressKey(VK_TAB);
    EXPECT_EQ(DefaultLooking(), std::vector<std::string_view>{"Button2"});
}

TEST_F(KeyboardTest, AboutClosesWithEnterSpaceAndEscape) {
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}, WORD{VK_ESCAPE}}) {
        SCOPED_TRACE(key);
        bool closedByKey = false;
        ModalWatcher about(Form(), L"TAbout", [key, &closedByKey](HWND window) {
            // The key goes to the About window through its modal loop, as typed.
            const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
            PostMessageW(window, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
            PostMessageW(window, WM_KEYUP, key,
                         1 | (static_cast<LPARAM>(scan) << 16) | (LPARAM{1} << 30) |
                             (LPARAM{1} << 31));
            for (int i = 0; i < 100 && IsWindowVisible(window); ++i)
                Sleep(20);
            closedByKey = !IsWindowVisible(window);
            if (!closedByKey)
                PostMessageW(window, WM_CLOSE, 0, 0);
        });
        Click("Button5");
        ASSERT_TRUE(about.Met());
        EXPECT_TRUE(closedByKey);
        EXPECT_FALSE(IsWindowVisible(About().Handle()));
        EXPECT_TRUE(IsWindowEnabled(Form()));
    }
}
