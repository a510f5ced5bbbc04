/*
 * Runs the main window, where three path fields feed a conversion whose entries appear in a
 * read-only box and can then be merged into a torvix.ini. Dispatch takes the window's messages and
 * passes commands to ControlCommand, which picks the handler by the control's name; MemoProc sees
 * the box's own messages first. Button1Click leaves the entries of a finished run in lastRun_, and
 * both ways to merge, the menu command and a dropped file, end in MergeInto, which does nothing
 * without them. Pick fills a path field from a file dialog. The searches for files run when first
 * needed and their results are kept.
 */
#include "ui/win32/Unit1.h"

#include "discovery/GameFinder.h"
#include "discovery/platform/DiscoveryPlatform.h"
#include "ui/common/ConvertAndReport.h"
#include "ui/common/ErrorBox.h"
#include "ui/common/FieldNotes.h"
#include "ui/common/KeptEntries.h"
#include "ui/common/PathText.h"
#include "ui/common/PickerStart.h"
#include "ui/common/TorvixMerge.h"
#include "ui/win32/Application.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/FileOpenDialog.h"
#include "ui/win32/MemoOutputList.h"
#include "ui/win32/Resources.h"
#include "ui/win32/Unit3.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

namespace quillmere::ui::win32 {

namespace {

// There is no sizing border or maximise box, and Dispatch moves no controls on a change of size.
// FrameSize must get the same styles as CreateWindowExW, since they decide how much of the window
// the frame takes.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

// The description holds red in the high byte, a COLORREF in the low one: 0xFF8000 becomes
// 0x0080FF.
COLORREF ColourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool IsButton(HWND window) {
    // A class name too long for the buffer is cut short and still does not match "Button".
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return CompareStringOrdinal(className, -1, L"Button", -1, TRUE) == CSTR_EQUAL;
}

// The box's own menu: Windows' items for a read-only box, in the program's language.
constexpr std::string_view kCopyMenuText = "Копировать";
constexpr std::string_view kSelectAllMenuText = "Выделить всё";

// A field's text as the conversion takes a path: UTF-8, so that any name reaches the file system.
std::string PathOf(HWND field) {
    return Utf8(WindowText(field));
}

} // namespace

// Must run before a TForm1 is constructed, as CreateWindowExW needs the class. The icons are
// loaded as shared, so the system owns them and they are not destroyed here.
void TForm1::Register(HINSTANCE instance) {
    WNDCLASSEXW windowClass = FaceColouredClass(instance, kClassName, ObjectWindowProc<TForm1>);
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconApplication),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kIconApplication), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    RegisterClassExW(&windowClass);
}

TForm1::TForm1() {
    const common::WindowDescription& form = common::Form1Description();
    const SIZE size = FrameSize(form, kStyle, kExStyle);
    // WM_CREATE arrives inside this call, so FormCreate has run and the controls exist when it
    // returns. The window starts at 0, 0 and is centred afterwards by its real size.
    CreateWindowExW(kExStyle, kClassName, Wide(form.caption).c_str(), kStyle, 0, 0, size.cx,
                    size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    CentreOnWorkArea(handle_);
    About_ = std::make_unique<TAbout>(handle_);
}

TForm1::~TForm1() {
    // About_ was made with this window's handle, so it goes first. destroying_ must be set before
    // DestroyWindow, which sends WM_DESTROY before it returns; otherwise that would end the
    // message loop. After the user has closed the window handle_ is null and there is nothing left
    // to destroy.
    About_.reset();
    destroying_ = true;
    if (handle_ != nullptr)
        DestroyWindow(handle_);
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        FormCreate();
        return 0;
    case WM_COMMAND:
        ControlCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            balloon_.Hide();
        focus_.Activate(wParam);
        return 0;
    case WM_MOVE:
        balloon_.Hide();
        break;
    case WM_SETFOCUS:
        focus_.Restore();
        return 0;
    case DM_GETDEFID:
        return DefaultButtonId();
    case WM_CTLCOLORSTATIC:
        return ColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        // Panel1, the one owner-drawn control.
        DrawPanel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DESTROY:
        // Closed by the user: the program ends. Destroyed by its owner in code: it goes on.
        if (!destroying_)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        handle_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void TForm1::FormCreate() {
    // The controls come first: everything below looks them up.
    controls_.Create(handle_, common::Form1Description(), fonts_);
    SetWindowSubclass(controls_.Find("Memo1"), MemoProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // A torvix.ini dropped onto the box leads to the merge's confirmation.
    DragAcceptFiles(controls_.Find("Memo1"), TRUE);
    // Only now do the window and its first field both exist, so focus_ gets its real handles here,
    // in time for the first activation.
    focus_ = FocusMemory(handle_, controls_.Find("LabeledEdit1"));
    SetFocus(controls_.Find("LabeledEdit1"));
}

void TForm1::ControlCommand(int id, int code) {
    // These two are told by id before the notification code is looked at, since the code differs
    // with the source: a click carries 0, an accelerator 1.
    if (id == IDOK) {
        EnterPressed();
        return;
    }
    if (id == kMergeCommand) {
        MergeClick();
        return;
    }
    if (code == EN_CHANGE) {
        // Typing into a field answers its balloon, as with the system's own.
        if (controls_.NameOf(id).starts_with("LabeledEdit"))
            balloon_.Hide();
        return;
    }
    if (code != BN_CLICKED)
        return;
    const std::string_view name = controls_.NameOf(id);
    if (name == "Button1")
        Button1Click();
    else if (name == "Button2")
        Button2Click();
    else if (name == "Button3")
        Button3Click();
    else if (name == "Button4")
        Button4Click();
    else if (name == "Button5")
        Button5Click();
}

void TForm1::EnterPressed() {
    const HWND focused = GetFocus();
    // Only a direct child of this window counts; with the focus elsewhere Enter does nothing.
    if (focused == nullptr || GetParent(focused) != handle_)
        return;
    if (IsButton(focused)) {
        // The click comes back through ControlCommand as BN_CLICKED with the button's own id, so
        // Enter and the mouse take the same path.
        SendMessageW(focused, BM_CLICK, 0, 0);
        return;
    }
    // In a path field Enter runs the conversion, as the long button does.
    for (const char* field : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3"})
        if (focused == controls_.Find(field))
            Button1Click();
}

// The dialog manager asks this when Enter is pressed. A focused button is named as the default;
// with 0 there is none, so the manager sends IDOK and EnterPressed decides.
LRESULT TForm1::DefaultButtonId() const {
    const HWND focused = GetFocus();
    if (focused == nullptr || GetParent(focused) != handle_ || !IsButton(focused))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
}

// A read-only edit box asks for its colours with this message too, not with WM_CTLCOLOREDIT, so
// Memo1 has to be told apart from the labels.
LRESULT TForm1::ColourStatic(HDC dc, HWND control) {
    if (control == controls_.Find("Memo1")) {
        // Read-only, yet a text box: the window colour, not the face colour of a label.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // This colour fills the cells behind the letters and the brush the rest of the box, so
        // both must be the same. System brushes belong to the system and are not deleted.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (control == controls_.Find("Label1")) {
        const common::ControlDescription* notice =
            common::FindControl(common::Form1Description(), "Label1");
        SetTextColor(dc, notice->textColour == common::kSystemTextColour
                             ? GetSysColor(COLOR_BTNTEXT)
                             : ColourOf(notice->textColour));
    }
    // The letters are drawn without a background of their own, so the face colour of the brush
    // shows through.
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK TForm1::MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    // Windows calls this procedure itself, and an exception must not pass through its frames, so
    // the two cases that run the form's code go through GuardHandler.
    auto* form = reinterpret_cast<TForm1*>(data);
    switch (message) {
    case WM_CONTEXTMENU:
        GuardHandler(
            [form, lParam] {
                form->MemoMenu(lParam);
                return LRESULT{0};
            },
            form->handle_);
        return 0;
    case WM_DROPFILES:
        GuardHandler(
            [form, wParam] {
                form->MemoDrop(reinterpret_cast<HDROP>(wParam));
                return LRESULT{0};
            },
            form->handle_);
        return 0;
    case WM_GETDLGCODE: {
        // A multi-line edit asks for every key, Tab included; this one is read-only, so Tab and
        // Enter go to the dialog manager, and tabbing in selects nothing.
        const LRESULT code = DefSubclassProc(memo, message, wParam, lParam);
        return code & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
    }
    case WM_KEYDOWN:
        // The high bit of the key state means that the key is held down. The range 0 to -1 selects
        // the whole text.
        if (wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            SendMessageW(memo, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == 1) // Ctrl+A, done on the key press
            return 0;
        break;
    default:
        break;
    }
    return DefSubclassProc(memo, message, wParam, lParam);
}

void TForm1::Button1Click() {
    // Cleared before anything can fail, so that a failed or empty run leaves nothing to merge, not
    // the entries of the run before.
    lastRun_.reset();
    MemoOutputList list(controls_.Find("Memo1"));
    common::KeptEntries kept(list);
    const bool finished = common::ConvertAndReport(
        PathOf(controls_.Find("LabeledEdit1")), PathOf(controls_.Find("LabeledEdit2")),
        PathOf(controls_.Find("LabeledEdit3")), kept, [&list] { list.Show(); },
        [this](const std::u16string& text) { ShowErrorBox(handle_, text); });
    // Comes after the run, because an error box takes the activation from this window and that
    // hides the balloon. The fields are checked even if the run failed.
    ShowFieldNote();
    // A run cut short by a failure merges nothing, as on the command line.
    if (finished && !kept.Entries().empty())
        lastRun_ = kept.Entries();
}

void TForm1::ShowFieldNote() {
    const std::vector<common::FieldNote> notes = common::FieldNotes(
        PathOf(controls_.Find("LabeledEdit1")), PathOf(controls_.Find("LabeledEdit2")),
        PathOf(controls_.Find("LabeledEdit3")));
    // The old balloon goes first, so it does not stay up when the fields no longer have a note.
    balloon_.Hide();
    if (notes.empty())
        return;
    // One balloon at a time: the first field with a note.
    balloon_.Show(controls_.Find(notes.front().field), std::wstring(AsWide(common::kErrorBoxTitle)),
                  std::wstring(AsWide(notes.front().text)));
}

void TForm1::MergeClick() {
    // The menu greys its item without a run, but the command can also reach ControlCommand by
    // another way, so it is tested here as well.
    if (!lastRun_)
        return;
    // Searched once, at the first merge; a file that appears later does not change the folder the
    // dialog starts in.
    if (!torvixFound_)
        torvixFound_ = discovery::FindTorvixIniFiles();
    const std::wstring start = Wide(common::TorvixPickerStartFolder(*torvixFound_));
    if (const std::optional<std::wstring> path = ShowTorvixOpenDialog(handle_, start))
        MergeInto(*path);
}

void TForm1::MergeInto(const std::wstring& path) {
    // A dropped file comes here directly, past the test in MergeClick.
    if (!lastRun_)
        return;
    common::MergeIntoTorvixFile(
        Utf8(path), *lastRun_,
        [this](const common::TorvixMerge& merge) {
            TConfirmMerge confirm(handle_);
            return confirm.Ask(common::ConfirmationSummary(merge),
                               common::ConfirmationLines(merge, u"\r\n"));
        },
        [this](const std::u16string& text) {
            const std::wstring title(AsWide(common::kErrorBoxTitle));
            MessageBoxW(handle_, std::wstring(AsWide(text)).c_str(), title.c_str(),
                        MB_OK | MB_ICONINFORMATION);
        },
        [this](const std::u16string& text) { ShowErrorBox(handle_, text); });
}

void TForm1::MemoMenu(LPARAM point) {
    const HWND memo = controls_.Find("Memo1");
    // The coordinates are signed: on a screen to the left of the main one x may be -100, which
    // LOWORD would turn into 65436.
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (at.x == -1 && at.y == -1) {
        // The keyboard's menu (the Menu key, Shift+F10) opens at the caret.
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        // A position after the last character has no coordinates and gives -1; the menu then opens
        // at the box's top left corner. ClientToScreen follows because the menu is placed in
        // screen coordinates.
        const LRESULT caret = SendMessageW(memo, EM_POSFROMCHAR, end, 0);
        at = caret == -1 ? POINT{0, 0} : POINT{LOWORD(caret), HIWORD(caret)};
        ClientToScreen(memo, &at);
    }
    // Numbered from 1, because TrackPopupMenu returns 0 when the menu is closed without a choice.
    enum : UINT { kCopy = 1, kSelectAll, kMerge };
    DWORD start = 0;
    DWORD end = 0;
    // Equal ends mean that nothing is selected, and Copy is greyed.
    SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (start == end ? MF_GRAYED : 0), kCopy,
                Wide(kCopyMenuText).c_str());
    AppendMenuW(menu, MF_STRING, kSelectAll, Wide(kSelectAllMenuText).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (lastRun_ ? 0 : MF_GRAYED), kMerge,
                (Wide(common::kMergeCommandText) + L"\tCtrl+S").c_str());
    // The choice is returned rather than sent as WM_COMMAND. Sent to this window, kCopy would be
    // taken for IDOK, which is 1 as well, and would act as Enter.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, handle_, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopy)
        SendMessageW(memo, WM_COPY, 0, 0);
    else if (chosen == kSelectAll)
        SendMessageW(memo, EM_SETSEL, 0, -1);
    else if (chosen == kMerge)
        MergeClick();
}

void TForm1::MemoDrop(HDROP drop) {
    std::wstring path;
    // This index asks for the number of files. A drop of several leaves the path empty and merges
    // nothing.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        // The first call gives the length without the terminating zero, so one more is reserved,
        // and the second trims it off again: "C:\torvix.ini" takes 14 characters, then 13.
        path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    // The path has been copied, so the drop's memory is released before the merge opens its
    // dialogs, and for a drop that is turned down too.
    DragFinish(drop);
    if (!path.empty())
        MergeInto(path);
}

void TForm1::Button2Click() {
    Pick("Button2");
}

void TForm1::Button3Click() {
    Pick("Button3");
}

void TForm1::Button4Click() {
    Pick("Button4");
}

void TForm1::Button5Click() {
    About_->ShowModal();
}

void TForm1::Pick(std::string_view button) {
    // The result is used unchecked, so each button name passed in must have a picker in the
    // description.
    const common::PickerDescription& picker = *common::FindPicker(button);
    const HWND field = controls_.Find(picker.field);
    const std::optional<std::wstring> path = OpenDialog1(picker, PathOf(field));
    // A cancelled dialog leaves the field as it was.
    if (!path)
        return;
    const std::u16string text = picker.takesFolder ? common::GameFolderText(AsUtf16(*path), false)
                                                   : std::u16string(AsUtf16(*path));
    SetWindowTextW(field, std::wstring(AsWide(text)).c_str());
}

const std::vector<discovery::FoundFile>& TForm1::FoundFiles() {
    // The first picker opened waits for the search; later calls return the same list. The
    // reference stays good because found_ is not assigned again.
    if (!found_)
        found_ = discovery::FindGameFiles();
    return *found_;
}

std::optional<std::wstring> TForm1::OpenDialog1(const common::PickerDescription& picker,
                                                const std::string& fieldPath) {
    const std::string start =
        common::PickerStartFolder(picker, fieldPath, FoundFiles(), [](const std::string& path) {
            // The folder test is passed in, so the choice of a starting folder asks the real file
            // system through this function.
            return discovery::platform::IsFolder(path);
        });
    return ShowFileOpenDialog(handle_, picker, Wide(start),
                              common::PickerChoices(picker, FoundFiles()));
}

} // namespace quillmere::ui::win32
