// "Добавить в torvix.ini…" driven with real key messages: a run, Ctrl+S or the box's own context
// menu or a file dropped onto the box, the system's file dialog, the confirmation and the box that
// says what happened. The file written is compared with what the command line's --merge writes.

#include "cli/MergeCommand.h"
#include "cli/StreamOutputList.h"
#include "tests/GameFixtures.h"
#include "tests/ui/win32/WindowFixture.h"
#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

using namespace quillmere::testing;
using quillmere::ui::win32::Utf8;

namespace {

// The first entry here is also among the run's three results and the second is not, so a merge
// finds one known line and two new ones. The comment line, the foreign entry and the section after
// [Address] show whether the rest of the file survives.
constexpr std::string_view kTorvixIni = "[Main]\r\nWindow=1\r\n\r\n[Address]\r\n"
                                        "10.0.0.5:778,u4=1,,,,\r\n"
                                        "; my own\r\n"
                                        "66.85.80.155:7798,ut=1,,,,\r\n"
                                        "\r\n[Filters]\r\nHide=0\r\n";

// The same three lines, in the same order, that Run() expects in the memo. The command-line merge
// is fed from this list and the window's merge from the memo, so the two must be changed together.
const std::vector<std::string> kRunEntries = {"10.0.0.5:778,u4=1,,,,", "10.0.0.6:7778,u4=1,,,,",
                                              "10.0.0.7:7778,ut=1,,,,"};

// Binary mode keeps \r\n as two bytes, so comparisons are exact. A file that cannot be opened
// reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The modal windows a command brings up, met in order on a thread of their own while the test's
// thread sits in their modal loops: each step waits for a visible window of its class that the
// form owns and that is not the one met before, and answers it. Gives up after 20 seconds.
class ModalSequence {
  public:
    // The answer runs on the watching thread, not on the test's, so it reaches the window only
    // through messages and must leave the window on its way to closing.
    struct Step {
        std::wstring className;
        std::function<void(HWND)> answer;
    };

    // Watching starts as soon as the object is built, so it has to be built before the key press
    // or message that opens the first window. From then on the test's thread is held in modal
    // loops and could not start it.
    ModalSequence(HWND owner, std::vector<Step> steps)
        : thread_([this, owner, steps = std::move(steps)] {
              // One deadline covers all the steps together: if the first window takes 15 seconds
              // to appear, 5 are left for the rest.
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              HWND last = nullptr;
              for (const Step& step : steps) {
                  HWND found = nullptr;
                  while (found == nullptr && !stop_ &&
                         std::chrono::steady_clock::now() < deadline) {
                      found = Find(owner, step.className, last);
                      if (found == nullptr)
                          std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  }
                  // A window that never came ends the whole sequence. Later steps are not tried,
                  // so the count tells how far the command got.
                  if (found == nullptr)
                      return;
                  // The window's own set-up (focus, the file list) first.
                  std::this_thread::sleep_for(std::chrono::milliseconds(150));
                  step.answer(found);
                  ++met_;
                  last = found;
                  // Until it is gone: a class met twice must be two windows.
                  while (IsWindow(found) && IsWindowVisible(found) && !stop_ &&
                         std::chrono::steady_clock::now() < deadline)
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // ends the program. Joining here also covers a test that leaves early through an ASSERT.
    ~ModalSequence() { Met(); }
    ModalSequence(const ModalSequence&) = delete;
    ModalSequence& operator=(const ModalSequence&) = delete;

    // How many windows were met; stops the watching.
    int Met() {
        // Set before the join, so a step still polling gives up at once instead of running to the
        // deadline. Call it only when the command has returned, or a window yet to come is not
        // counted. A second call finds nothing to join and returns the same number.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return met_;
    }

  private:
    static HWND Find(HWND owner, const std::wstring& className, HWND last) {
        // The callback is a plain function pointer and can capture nothing, so what it looks for
        // and what it finds travel through this struct by way of the LPARAM.
        struct Search {
            HWND owner;
            const std::wstring* className;
            HWND last;
            HWND found;
        } search{owner, &className, last, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                // The owner check keeps out windows of the same class that belong to other
                // programs, such as another #32770 dialog on the desktop.
                if (window != s->last && IsWindowVisible(window) &&
                    GetWindow(window, GW_OWNER) == s->owner && *s->className == name) {
                    s->found = window;
                    // Stops the enumeration at the first match. EnumWindows then returns FALSE as
                    // well, which is why its result is not looked at.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Members are initialised in the order of declaration, and the thread reads stop_ and met_ as
    // soon as it starts. Keep thread_ last.
    std::atomic<bool> stop_{false};
    std::atomic<int> met_{0};
    std::thread thread_;
};

// A key pressed on a control of another thread's window, as the keyboard would send it there.
void KeyTo(HWND control, WORD key) {
    // The low 16 bits of a key message's lParam are the repeat count, here 1, and the scan code
    // starts at bit 16. The release also sets bits 30 and 31: the key was down before, and it is
    // now going up.
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(control, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageW(control, WM_KEYUP, key,
                 1 | (static_cast<LPARAM>(scan) << 16) | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// Looks at direct children only and wants the whole text to match. Passing the previous child back
// in continues after it, and nullptr marks the end.
HWND ChildWithText(HWND window, const wchar_t* text) {
    HWND child = nullptr;
    while ((child = FindWindowExW(window, child, nullptr, nullptr)) != nullptr)
        if (TextOf(child) == text)
            return child;
    return nullptr;
}

// What the windows of one merge showed.
struct Seen {
    // The answers fill these fields on the watching thread, so read them only after Met() has
    // joined it. The steps hold the struct by reference: declare it before the ModalSequence, so
    // that it is destroyed later.
    std::wstring pickerTitle;
    std::wstring pickerFilter;
    std::wstring summary;
    std::wstring lines;
    std::wstring result;
    std::wstring resultTitle;
};

// An empty path means the picker is cancelled, after its title and filter have been noted.
ModalSequence::Step AnswerPicker(Seen& seen, std::wstring path) {
    return {L"#32770", [&seen, path = std::move(path)](HWND dialog) {
                seen.pickerTitle = TextOf(dialog);
                seen.pickerFilter = TextOf(GetDlgItem(dialog, cmb1));
                HWND name = GetDlgItem(dialog, cmb13);
                if (name == nullptr)
                    name = GetDlgItem(dialog, edt1);
                if (path.empty()) {
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    return;
                }
                // The name is sent, so it is in place before OK arrives. OK is posted, so this
                // thread does not wait while the dialog's owner handles it and goes on to the next
                // window.
                SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            }};
}

// The confirmation, read and answered with a key on its focused "Добавить": Enter adds, Escape
// cancels, Tab then Space presses "Отмена".
ModalSequence::Step AnswerConfirmation(Seen& seen, std::vector<WORD> keys) {
    return {L"TConfirmMerge", [&seen, keys = std::move(keys)](HWND window) {
                HWND add = ChildWithText(window, L"Добавить");
                HWND cancel = ChildWithText(window, L"Отмена");
                HWND list = nullptr;
                HWND child = nullptr;
                // The last Edit child is taken, and below it the last Static. This loop ends with
                // child back at nullptr, so the next one starts again from the first child.
                while ((child = FindWindowExW(window, child, L"Edit", nullptr)) != nullptr)
                    list = child;
                HWND label = nullptr;
                while ((child = FindWindowExW(window, child, L"Static", nullptr)) != nullptr)
                    label = child;
                seen.summary = TextOf(label);
                seen.lines = TextOf(list);
                // Posted keys go to the control named, not to the one with the focus, so the
                // target is switched by hand. For Tab then Space, Tab goes to "Добавить", the
                // pause lets the focus move, and Space goes to "Отмена".
                HWND target = add;
                for (const WORD key : keys) {
                    KeyTo(target, key);
                    if (key == VK_TAB) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                        target = cancel;
                    }
                }
            }};
}

// A message box has the same class as the file dialog, #32770. After a picker they are told apart
// by ModalSequence skipping the window it met last and waiting until that one is gone.
ModalSequence::Step AnswerMessageBox(Seen& seen) {
    return {L"#32770", [&seen](HWND box) {
                seen.resultTitle = TextOf(box);
                seen.result = TextOf(GetDlgItem(box, 0xFFFF));
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }};
}

} // namespace

class MergeTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ut2004_ = tree_.Write(L"games/UT2004/System/UT2004.ini", GameFixture("UT2004.ini"));
        ut99_ = tree_.Write(L"games/UT/System/UnrealTournament.ini",
                            GameFixture("UnrealTournament.ini"));
        // The file gets a folder to itself, because ExpectUntouched counts what lies beside it.
        torvix_ = tree_.Write(L"Торвикс/torvix.ini", kTorvixIni);
    }

    // Runs the conversion of the UT2004 and UT99 fixtures, the focus left in the UT2004 field.
    void Run() {
        Type("LabeledEdit1", ut2004_.parent_path().wstring());
        Type("LabeledEdit2", ut99_.parent_path().wstring());
        Click("Button1");
        // A failed ASSERT here leaves only Run(), and the test that called it goes on.
        ASSERT_EQ(Memo(), L"10.0.0.5:778,u4=1,,,,\r\n10.0.0.6:7778,u4=1,,,,\r\n"
                          L"10.0.0.7:7778,ut=1,,,,\r\n");
        // The tests later check that the focus has come back to this field once the modal windows
        // have closed.
        SetFocus(Control("LabeledEdit1"));
        ProcessPendingMessages();
    }

    void PressCtrlS() { PressKey('S', false, true); }

    // Takes the write time noted before the attempt, which also shows up a rewrite with identical
    // bytes. The single directory entry proves that no backup or temporary file was left behind.
    void ExpectUntouched(const std::filesystem::path& file, FILETIME before) {
        EXPECT_EQ(Read(file), kTorvixIni);
        EXPECT_EQ(WriteTime(file).dwLowDateTime, before.dwLowDateTime);
        EXPECT_EQ(WriteTime(file).dwHighDateTime, before.dwHighDateTime);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }

    static FILETIME WriteTime(const std::filesystem::path& file) {
        // Zeroed, so a failed query gives a zero time rather than a random one.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    TempTree tree_;
    std::filesystem::path ut2004_;
    std::filesystem::path ut99_;
    std::filesystem::path torvix_;
};

TEST_F(MergeTest, CtrlSAddsWhatTheCommandLineAdds) {
    Run();
    // A twin in another folder, merged by the command line's own function. It gives the expected
    // bytes, so the test does not spell out the whole merged file.
    const std::filesystem::path copy = tree_.Write(L"copy/torvix.ini", kTorvixIni);
    quillmere::cli::StreamOutputList out(stdout, quillmere::cli::ControlBytes::kRaw);
    ASSERT_EQ(quillmere::cli::MergeIntoTorvixFile(Utf8(copy.wstring()), kRunEntries, false, out),
              0);

    Seen seen;
    ModalSequence sequence(Form(), {AnswerPicker(seen, torvix_.wstring()),
                                    AnswerConfirmation(seen, {VK_RETURN}), AnswerMessageBox(seen)});
    PressCtrlS();
    EXPECT_EQ(sequence.Met(), 3);

    EXPECT_EQ(seen.pickerTitle, L"Выберите файл torvix.ini");
    EXPECT_EQ(seen.pickerFilter, L"torvix.ini");
    EXPECT_EQ(seen.summary,
              L"Новых записей: 2. Уже есть в torvix.ini: 1. Повторов в списках игр: 0.\n"
              L"Они будут добавлены в секцию [Address]:");
    EXPECT_EQ(seen.lines, L"10.0.0.6:7778,u4=1,,,,\r\n10.0.0.7:7778,ut=1,,,,\r\n");
    EXPECT_EQ(seen.result, L"Добавлено записей: 2. Прежний файл сохранён как torvix.ini.bak.");
    EXPECT_EQ(seen.resultTitle, L"Quillmere");
    EXPECT_EQ(Read(torvix_), Read(copy));
    // New entries go right after the last one in [Address], ahead of the blank line that separates
    // it from [Filters].
    EXPECT_NE(Read(torvix_).find("10.0.0.7:7778,ut=1,,,,\r\n\r\n[Filters]"), std::string::npos);
    EXPECT_EQ(Read(std::filesystem::path(torvix_.wstring() + L".bak")), kTorvixIni);
    // The keyboard is where it was, and the window is usable.
    EXPECT_EQ(GetFocus(), Control("LabeledEdit1"));
    EXPECT_TRUE(IsWindowEnabled(Form()));
}

TEST_F(MergeTest, CancelAtThePickerOrTheConfirmationChangesNothing) {
    struct Case {
        const char* name;
        bool atPicker;
        std::vector<WORD> keys;
    };
    const Case cases[] = {
        {"Cancel at the picker", true, {}},
        {"Escape at the confirmation", false, {VK_ESCAPE}},
        {"Tab to Отмена, then Space", false, {VK_TAB, VK_SPACE}},
    };
    Run();
    // Taken once for all the cases: each must leave the file as it was, so the next starts from
    // the same state.
    const FILETIME before = WriteTime(torvix_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        std::vector<ModalSequence::Step> steps{
            AnswerPicker(seen, c.atPicker ? L"" : torvix_.wstring())};
        if (!c.atPicker)
            steps.push_back(AnswerConfirmation(seen, c.keys));
        ModalSequence sequence(Form(), std::move(steps));
        PressCtrlS();
        // A cancelled picker must end the command with one window met. Otherwise the confirmation
        // is the second and last.
        EXPECT_EQ(sequence.Met(), c.atPicker ? 1 : 2);
        ProcessPendingMessages();
        ExpectUntouched(torvix_, before);
        EXPECT_EQ(GetFocus(), Control("LabeledEdit1"));
        EXPECT_TRUE(IsWindowEnabled(Form()));
    }
}

TEST_F(MergeTest, HeldOpenTorvixIniShowsTheErrorBoxAndWritesNothing) {
    Run();
    // The inner block ends the holder's lifetime before ExpectUntouched reads the file again.
    const FILETIME before = WriteTime(torvix_);
    {
        const HeldByAnotherProcess torvixRunning(torvix_);
        ASSERT_TRUE(torvixRunning.Held());
        Seen seen;
        // No confirmation is listed: the file cannot be read, so the error box comes straight
        // after the picker. Error 32 is the Windows sharing violation.
        ModalSequence sequence(Form(),
                               {AnswerPicker(seen, torvix_.wstring()), AnswerMessageBox(seen)});
        PressCtrlS();
        EXPECT_EQ(sequence.Met(), 2);
        EXPECT_EQ(seen.result, torvix_.wstring() +
                                   L":\nI/O error 32.\nФайл открыт другой программой или изменился "
                                   L"при чтении: закройте Torvix и повторите.\nФайл не изменён.");
        EXPECT_EQ(seen.resultTitle, L"Quillmere");
    }
    ExpectUntouched(torvix_, before);
    EXPECT_EQ(GetFocus(), Control("LabeledEdit1"));
}

TEST_F(MergeTest, DroppedTorvixIniLeadsToTheConfirmation) {
    Run();
    // What Explorer hands a window a file is dropped onto.
    const std::wstring path = torvix_.wstring();
    // The list of names ends with two zero characters, hence the 2: a path of 20 characters takes
    // 44 bytes after the header. Only the path is copied, and GMEM_ZEROINIT supplies both zeros.
    const SIZE_T bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    const HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    // The offset of the names from the start of the block. fWide marks them as UTF-16.
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(),
                path.size() * sizeof(wchar_t));
    GlobalUnlock(drop);

    Seen seen;
    ModalSequence sequence(Form(), {AnswerConfirmation(seen, {VK_RETURN}), AnswerMessageBox(seen)});
    // By the rules of WM_DROPFILES the receiver releases the block with DragFinish, so the test
    // does not free it. No picker step is listed, as the drop already names the file.
    PostMessageW(Control("Memo1"), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ProcessPendingMessages();
    EXPECT_EQ(sequence.Met(), 2);
    EXPECT_EQ(seen.lines, L"10.0.0.6:7778,u4=1,,,,\r\n10.0.0.7:7778,ut=1,,,,\r\n");
    EXPECT_EQ(Read(std::filesystem::path(torvix_.wstring() + L".bak")), kTorvixIni);
}

TEST_F(MergeTest, ContextMenuKeepsCopyAndSelectAllAndOffersTheMerge) {
    Run();
    SetFocus(Control("Memo1"));
    ProcessPendingMessages();
    struct Menu {
        // A separator goes into items as an empty string but is left out of enabled, so four items
        // go with three flags.
        std::vector<std::wstring> items;
        std::vector<bool> enabled;
    } menu;
    Seen seen;
    // The menu is a window of class #32768; its items are read through its HMENU.
    std::thread reader([&menu] {
        // The open menu runs its own loop on the test's thread, so a second thread has to read it
        // and press the keys.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        HWND popup = nullptr;
        while (popup == nullptr && std::chrono::steady_clock::now() < deadline) {
            popup = FindWindowW(L"#32768", nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (popup == nullptr)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto handle = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(handle); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(handle, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            menu.items.push_back(text);
            const UINT state = GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION);
            if ((state & MF_SEPARATOR) == 0)
                menu.enabled.push_back((state & MF_GRAYED) == 0);
        }
        // The last item, by the keyboard: Up to it, then Enter.
        KeyTo(popup, VK_UP);
        KeyTo(popup, VK_RETURN);
    });
    // Cancels the picker that the menu's last item opens, which proves that the item starts the
    // merge. It looks for another class than the menu's, so it can wait from the start.
    ModalSequence picker(Form(), {AnswerPicker(seen, L"")});
    // What the system sends for the keyboard's menu key (Shift+F10, the Menu key).
    PostMessageW(Control("Memo1"), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control("Memo1")), -1);
    ProcessPendingMessages();
    // The reader writes to menu, so it has to finish before the comparisons below.
    reader.join();
    EXPECT_EQ(picker.Met(), 1);
    EXPECT_EQ(menu.items, (std::vector<std::wstring>{L"Копировать", L"Выделить всё", L"",
                                                     L"Добавить в torvix.ini…\tCtrl+S"}));
    // In order: copy is greyed, select all and the merge are available.
    EXPECT_EQ(menu.enabled, (std::vector<bool>{false, true, true}));
}

TEST_F(MergeTest, NothingToMergeBeforeARun) {
    Seen seen;
    // The step is there so that a picker appearing after all would be cancelled and counted, not
    // left holding the test in its modal loop.
    ModalSequence none(Form(), {AnswerPicker(seen, L"")});
    PressCtrlS();
    ProcessPendingMessages();
    EXPECT_EQ(none.Met(), 0);
}
