// The main window driven as a user would: fields typed into, buttons pressed with the mouse and
// the keyboard, the error box, the pickers and the About window answered as they come up.

#include "tests/GameFixtures.h"
#include "tests/ui/common/RunScenarios.h"
#include "tests/ui/win32/WindowFixture.h"
#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace quillmere::testing;
using quillmere::ui::win32::Wide;
using quillmere::ui::win32::WindowText;

namespace {

// The entries as Memo1 holds them: every line ends in CR LF.
std::wstring MemoText(std::string_view entries) {
    std::wstring text;
    for (const wchar_t c : Wide(entries)) {
        if (c == L'\n')
            text += L'\r';
        text += c;
    }
    return text;
}

// The three game files in a folder tree, in folders named in any script.
class GameFiles {
  public:
    explicit GameFiles(const std::filesystem::path& under = L"games") : under_(under) {
        ut2004_ = tree_.Write(under_ / L"UT2004/System/UT2004.ini", GameFixture("UT2004.ini"));
        ut99_ = tree_.Write(under_ / L"UnrealTournament/System/UnrealTournament.ini",
                            GameFixture("UnrealTournament.ini"));
        q3_ = tree_.Write(under_ / L"Quake3/baseq3/q3config.cfg", GameFixture("q3config.cfg"));
    }

    std::filesystem::path UT2004Ini() const { return ut2004_; }
    std::filesystem::path Q3File() const { return q3_; }
    std::wstring UT2004Folder() const { return ut2004_.parent_path().wstring(); }
    // With its trailing separator, as a picker leaves it.
    std::wstring UT99Folder() const { return ut99_.parent_path().wstring() + L"\\"; }
    std::wstring Q3Path() const { return q3_.wstring(); }

  private:
    TempTree tree_;
    std::filesystem::path under_;
    std::filesystem::path ut2004_;
    std::filesystem::path ut99_;
    std::filesystem::path q3_;
};

class Form1Test : public WindowFixture {
  protected:
    void TypeAllThree(const GameFiles& files) {
        Type("LabeledEdit1", files.UT2004Folder());
        Type("LabeledEdit2", files.UT99Folder());
        Type("LabeledEdit3", files.Q3Path());
    }
};

// The error box's text, read before it is answered with OK.
struct ErrorBox {
    std::wstring text;
    std::wstring title;
    std::wstring memoMeanwhile;
};

ModalWatcher AnswerErrorBox(HWND form, HWND memo, ErrorBox& seen) {
    return ModalWatcher(form, L"#32770", [&seen, memo](HWND box) {
        seen.title = TextOf(box);
        // The message is the box's one static text with an id of its own.
        seen.text = TextOf(GetDlgItem(box, 0xFFFF));
        seen.memoMeanwhile = TextOf(memo);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
}

} // namespace

TEST_F(Form1Test, ClickListsTheEntriesOfTheFilledFields) {
    const GameFiles files;
    for (const scenarios::RunScenario& run : scenarios::kRunScenarios) {
        SCOPED_TRACE(run.name);
        Type("LabeledEdit1", run.ut2004 ? files.UT2004Folder() : L"");
        Type("LabeledEdit2", run.ut99 ? files.UT99Folder() : L"");
        Type("LabeledEdit3", run.q3 ? files.Q3Path() : L"");
        ModalWatcher noBox(Form(), L"#32770", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); });
        Click("Button1");
        EXPECT_EQ(Memo(), MemoText(run.entries));
        // A second press gives the same list, not a doubled one.
        Click("Button1");
        EXPECT_EQ(Memo(), MemoText(run.entries));
        EXPECT_FALSE(noBox.Met()) << "no message for files that are not there";
    }
}

TEST_F(Form1Test, FoldersNamedInAnyScriptAreRead) {
    // Letters outside the Western code page, which the ANSI calls would turn into "?".
    for (const wchar_t* folder : {L"Игры", L"ゲーム"}) {
        SCOPED_TRACE(quillmere::ui::win32::Utf8(folder));
        const GameFiles files(folder);
        TypeAllThree(files);
        Click("Button1");
        EXPECT_EQ(Memo(), MemoText(scenarios::kRunScenarios[0].entries));
    }
}

TEST_F(Form1Test, EntriesShowTheirBytesWithoutLoss) {
    TempTree tree;
    // A UTF-8 host name and a Western legacy one, as the games' files may hold either.
    const auto ini = tree.Write(L"UT2004/UT2004.ini",
                                "Favorites=(IP=\"\xD1\x81\xD0\xB5\xD1\x80\xD0\xB2\",Port=1,"
                                "QueryPort=2,ServerName=\"a\")\n"
                                "Favorites=(IP=\"caf\xE9\",Port=1,QueryPort=3,ServerName=\"b\")\n");
    Type("LabeledEdit1", ini.parent_path().wstring());
    Click("Button1");
    EXPECT_EQ(Memo(), L"серв:2,u4=1,,,,\r\ncafé:3,u4=1,,,,\r\n");
}

// What Memo1 is sent while a list reaches it, in order: "text" for WM_SETTEXT, "redraw on" and
// "redraw off" for WM_SETREDRAW.
LRESULT CALLBACK RecordingMemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR data) {
    auto* seen = reinterpret_cast<std::vector<std::string>*>(data);
    if (message == WM_SETTEXT)
        seen->push_back("text");
    else if (message == WM_SETREDRAW)
        seen->push_back(wParam ? "redraw on" : "redraw off");
    return DefSubclassProc(memo, message, wParam, lParam);
}

TEST_F(Form1Test, ManyEntriesReachMemo1InOneTextWithItsRedrawingOff) {
    TempTree tree;
    std::string ini;
    std::wstring expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string n = std::to_string(i);
        ini.append("Favorites=(IP=\"10.0.").append(n).append("\",Port=1,QueryPort=").append(n);
        ini.append(",ServerName=\"s\")\r\n");
        expected +=
            Wide(std::string("10.0.").append(n).append(":").append(n).append(",u4=1,,,,\r\n"));
    }
    const auto path = tree.Write(L"UT2004/UT2004.ini", ini);
    Type("LabeledEdit1", path.parent_path().wstring());
    std::vector<std::string> seen;
    SetWindowSubclass(Control("Memo1"), RecordingMemoProc, 2, reinterpret_cast<DWORD_PTR>(&seen));
    Click("Button1");
    RemoveWindowSubclass(Control("Memo1"), RecordingMemoProc, 2);
    EXPECT_EQ(Memo(), expected);
    // One text in one message, with the box's redrawing off meanwhile and on again afterwards.
    EXPECT_EQ(seen, (std::vector<std::string>{"redraw off", "text", "redraw on"}));
    EXPECT_TRUE(IsWindowVisible(Control("Memo1")));
}

TEST_F(Form1Test, FileHeldOpenForWritingShowsErrorBoxAndKeepsTheEntriesBefore) {
    struct Case {
        const char* name;
        bool holdQ3;
        const char* listAtFailure;
    };
    const Case cases[] = {
        {"UT2004.ini held: nothing read", false, ""},
        {"Q3 file held: the UT2004 and UT99 entries stay", true,
         "10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFiles files;
        TypeAllThree(files);
        Click("Button1");
        ASSERT_EQ(Memo(), MemoText(scenarios::kRunScenarios[0].entries));

        const HeldByAnotherProcess held(c.holdQ3 ? files.Q3File() : files.UT2004Ini());
        ASSERT_TRUE(held.Held());
        ErrorBox seen;
        ModalWatcher watcher = AnswerErrorBox(Form(), Control("Memo1"), seen);
        Click("Button1");
        ASSERT_TRUE(watcher.Met());
        // The box names the file that failed, as the run built its path, then why.
        const std::wstring heldPath =
            c.holdQ3 ? files.Q3Path() : files.UT2004Folder() + L"\\ut2004.ini";
        EXPECT_EQ(seen.text, heldPath + L"\n\nI/O error 32.");
        EXPECT_EQ(seen.title, L"Quillmere");
        // The entries read before the failure are in view while the box is up, and stay.
        EXPECT_EQ(seen.memoMeanwhile, MemoText(c.listAtFailure));
        EXPECT_EQ(Memo(), MemoText(c.listAtFailure));
        EXPECT_TRUE(IsWindowEnabled(Form()));
    }
}

namespace {

// What a file dialog showed, and the answer it got.
struct Picked {
    std::wstring proposedName;
    std::wstring filter;
};

// Answers the file-open dialog: notes its proposed name and filter, then types answer into the
// name box and presses Open, or presses Cancel when answer is empty.
ModalWatcher AnswerFileDialog(HWND form, Picked& seen, std::wstring answer) {
    return ModalWatcher(form, L"#32770", [&seen, answer = std::move(answer)](HWND dialog) {
        HWND name = GetDlgItem(dialog, cmb13);
        if (name == nullptr)
            name = GetDlgItem(dialog, edt1);
        seen.proposedName = TextOf(name);
        seen.filter = TextOf(GetDlgItem(dialog, cmb1));
        if (answer.empty()) {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    });
}

} // namespace

TEST_F(Form1Test, PickersProposeTheGamesFileAndFillTheirFields) {
    const GameFiles files;
    struct Case {
        const char* button;
        const char* field;
        std::wstring proposed;
        std::wstring filter;
        std::wstring answer;
        std::wstring text;
    };
    const std::wstring missing = files.Q3File().parent_path().wstring() + L"\\typed.cfg";
    const Case cases[] = {
        {"Button2", "LabeledEdit1", L"UT2004.ini", L"Ini files (*.ini)",
         files.UT2004Ini().wstring(), files.UT2004Folder() + L"\\"},
        {"Button4", "LabeledEdit3", L"q3config.cfg", L"Cfg files (*.cfg)", files.Q3Path(),
         files.Q3Path()},
        // A name typed into the dialog that is not there still fills the field.
        {"Button4", "LabeledEdit3", L"q3config.cfg", L"Cfg files (*.cfg)", missing, missing},
        {"Button3", "LabeledEdit2", L"UnrealTournament.ini", L"Ini files (*.ini)",
         files.UT99Folder() + L"UnrealTournament.ini", files.UT99Folder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Type(c.field, L"typed by hand");
        Picked seen;
        ModalWatcher dialog = AnswerFileDialog(Form(), seen, c.answer);
        Click(c.button);
        ASSERT_TRUE(dialog.Met());
        EXPECT_EQ(seen.proposedName, c.proposed);
        EXPECT_EQ(seen.filter, c.filter);
        EXPECT_EQ(WindowText(Control(c.field)), c.text);
    }
}

TEST_F(Form1Test, CancelledPickerKeepsTheField) {
    for (const char* button : {"Button2", "Button3", "Button4"}) {
        SCOPED_TRACE(button);
        const std::string field = button == std::string_view("Button2")   ? "LabeledEdit1"
                                  : button == std::string_view("Button3") ? "LabeledEdit2"
                                                                          : "LabeledEdit3";
        Type(field, L"typed by hand");
        Picked seen;
        ModalWatcher dialog = AnswerFileDialog(Form(), seen, L"");
        Click(button);
        ASSERT_TRUE(dialog.Met());
        EXPECT_EQ(WindowText(Control(field)), L"typed by hand");
    }
}

TEST_F(Form1Test, QuestionMarkOpensAboutModally) {
    bool formEnabledMeanwhile = true;
    ModalWatcher about(Form(), L"TAbout", [&](HWND window) {
        formEnabledMeanwhile = IsWindowEnabled(Form()) != FALSE;
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    Click("Button5");
    ASSERT_TRUE(about.Met());
    EXPECT_FALSE(formEnabledMeanwhile) << "the main window takes no input while About is up";
    EXPECT_FALSE(IsWindowVisible(About().Handle()));
    EXPECT_TRUE(IsWindowEnabled(Form()));

    // Kept, and shown again on the next press.
    ModalWatcher again(Form(), L"TAbout",
                       [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); });
    Click("Button5");
    EXPECT_TRUE(again.Met());
}

TEST_F(Form1Test, TabAndShiftTabWalkTheTabOrder) {
    const std::vector<std::string_view> order{"LabeledEdit1", "LabeledEdit2", "Memo1",
                                              "Button1",      "Button2",      "Button3",
                                              "LabeledEdit3", "Button4",      "Button5"};
    SetFocus(Control("LabeledEdit1"));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), Control(order[i % order.size()])) << "Tab " << i;
    }
    for (std::size_t i = order.size(); i-- > 0;) {
        PressKey(VK_TAB, true);
        EXPECT_EQ(GetFocus(), Control(order[i])) << "Shift+Tab to " << order[i];
    }
}

TEST_F(Form1Test, EnterAndSpacePressTheFocusedButton) {
    const GameFiles files;
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}}) {
        SCOPED_TRACE(key);
        Type("LabeledEdit1", L"");
        Type("LabeledEdit2", L"");
        Type("LabeledEdit3", files.Q3Path());
        SetWindowTextW(Control("Memo1"), L"");
        SetFocus(Control("Button1"));
        PressKey(key);
        EXPECT_EQ(Memo(), MemoText(scenarios::kRunScenarios[1].entries));
    }
}

TEST_F(Form1Test, EnterInAPathFieldRunsTheConversion) {
    const GameFiles files;
    TypeAllThree(files);
    for (const char* field : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3"}) {
        SCOPED_TRACE(field);
        SetWindowTextW(Control("Memo1"), L"");
        SetFocus(Control(field));
        PressKey(VK_RETURN);
        EXPECT_EQ(Memo(), MemoText(scenarios::kRunScenarios[0].entries));
        // The keyboard stays in the field.
        EXPECT_EQ(GetFocus(), Control(field));
    }
}

namespace {

// The text of the balloon tip showing over the windows of this thread; "" when none shows.
std::wstring BalloonText() {
    struct Search {
        HWND tip = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (IsWindowVisible(window) && std::wstring_view(name) == TOOLTIPS_CLASSW) {
                reinterpret_cast<Search*>(data)->tip = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.tip == nullptr)
        return {};
    wchar_t text[512] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    // The one tool of the balloon: a tracking tool is never the "current" one.
    if (SendMessageW(search.tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE)
        return {};
    return text;
}

} // namespace

TEST_F(Form1Test, FieldThatGivesNoFileSaysWhyInABalloon) {
    const GameFiles files;
    const TempTree tree;
    const std::filesystem::path empty = tree.Root() / L"пусто";
    std::filesystem::create_directories(empty);
    Type("LabeledEdit1", empty.wstring());
    Type("LabeledEdit3", files.Q3Path());
    Click("Button1");
    EXPECT_EQ(Memo(), L"10.0.0.8:27960,q3=1,,,,\r\n");
    EXPECT_EQ(BalloonText(), L"В этой папке нет файла UT2004.ini.");

    // A file that is read: the balloon goes.
    Type("LabeledEdit1", files.UT2004Folder());
    Click("Button1");
    EXPECT_EQ(BalloonText(), L"");
}

namespace {

// A UT99 folder under Program Files, and the copy of its UnrealTournament.ini that Windows keeps
// in the user's VirtualStore, each with a favourite of its own; both removed at the end.
class ProgramFilesGame {
  public:
    ProgramFilesGame() {
        const std::wstring name = L"quillmere-test-" + std::to_wstring(GetCurrentProcessId());
        const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
        root_ = std::filesystem::path(L"C:\\Program Files (x86)") / name;
        storeRoot_ = std::filesystem::path(local == nullptr ? L"" : local) / L"VirtualStore" /
                     L"Program Files (x86)" / name;
        original_ = Write(root_, "Original\\10.0.0.1\\7777\\False");
        twin_ = Write(storeRoot_, "Copy\\10.0.0.2\\7777\\False");
    }
    ~ProgramFilesGame() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::remove_all(storeRoot_, ignored);
    }
    ProgramFilesGame(const ProgramFilesGame&) = delete;
    ProgramFilesGame& operator=(const ProgramFilesGame&) = delete;

    std::wstring Folder() const { return (root_ / L"System").wstring(); }
    std::wstring Twin() const { return twin_.wstring(); }
    // The file in Program Files written secondsLater than the copy (earlier when negative).
    void OriginalWritten(int secondsLater) const {
        std::filesystem::last_write_time(original_, std::filesystem::last_write_time(twin_) +
                                                        std::chrono::seconds(secondsLater));
    }
    void RemoveTwin() const { std::filesystem::remove(twin_); }

  private:
    static std::filesystem::path Write(const std::filesystem::path& root,
                                       std::string_view favourite) {
        std::filesystem::path file = root / L"System" / L"UnrealTournament.ini";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << "[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=1\r\nFavorites[0]=" << favourite
            << "\r\n";
        return file;
    }

    std::filesystem::path root_;
    std::filesystem::path storeRoot_;
    std::filesystem::path original_;
    std::filesystem::path twin_;
};

} // namespace

TEST_F(Form1Test, AFolderUnderProgramFilesReadsTheNewerCopyAndSaysWhereItIs) {
    const ProgramFilesGame game;
    Type("LabeledEdit2", game.Folder());

    // Saved by the game without administrator rights since: the copy is read.
    game.OriginalWritten(-60);
    Click("Button1");
    EXPECT_EQ(Memo(), L"10.0.0.2:7777,ut=1,,,,\r\n");
    EXPECT_EQ(BalloonText(),
              L"Игра хранит настройки в " + game.Twin() + L": они прочитаны оттуда.");

    // Saved by the game run as administrator since: the file in Program Files is read.
    game.OriginalWritten(60);
    Click("Button1");
    EXPECT_EQ(Memo(), L"10.0.0.1:7777,ut=1,,,,\r\n");
    EXPECT_EQ(BalloonText(),
              L"Более старая копия настроек — в " + game.Twin() + L": она не прочитана.");

    game.RemoveTwin();
    Click("Button1");
    EXPECT_EQ(Memo(), L"10.0.0.1:7777,ut=1,,,,\r\n");
    EXPECT_EQ(BalloonText(), L"");
}

TEST_F(Form1Test, CtrlASelectsAllOfMemo1AndCtrlCCopiesIt) {
    const GameFiles files;
    TypeAllThree(files);
    Click("Button1");
    const std::wstring all = Memo();
    ASSERT_FALSE(all.empty());

    SetFocus(Control("Memo1"));
    PressKey('A', false, true);
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(Control("Memo1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, all.size());
    EXPECT_EQ(Memo(), all) << "read-only: the keys change nothing";

    if (OpenClipboard(Form())) {
        EmptyClipboard();
        CloseClipboard();
    }
    PressKey('C', false, true);
    std::wstring copied;
    if (OpenClipboard(Form())) {
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            copied = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    EXPECT_EQ(copied, all);
}
