#include "ui/win32/Unit1.h"

#include "discovery/GameFinder.h"
#include "ui/common/ConvertAndReport.h"
#include "ui/common/PathText.h"
#include "ui/win32/Application.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/FileOpenDialog.h"
#include "ui/win32/MemoOutputList.h"
#include "ui/win32/Resources.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace quillmere::ui::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

COLORREF ColourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool IsButton(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return CompareStringOrdinal(className, -1, L"Button", -1, TRUE) == CSTR_EQUAL;
}

// A field's text as the conversion takes a path: UTF-8, so that any name reaches the file system.
std::string PathOf(HWND field) {
    return Utf8(WindowText(field));
}

} // namespace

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
    CreateWindowExW(kExStyle, kClassName, Wide(form.caption).c_str(), kStyle, 0, 0, size.cx,
                    size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    CentreOnWorkArea(handle_);
    About_ = std::make_unique<TAbout>(handle_);
}

TForm1::~TForm1() {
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
        focus_.Activate(wParam);
        return 0;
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
    controls_.Create(handle_, common::Form1Description(), fonts_);
    SetWindowSubclass(controls_.Find("Memo1"), MemoProc, 1, 0);
    focus_ = FocusMemory(handle_, controls_.Find("LabeledEdit1"));
    SetFocus(controls_.Find("LabeledEdit1"));
}

void TForm1::ControlCommand(int id, int code) {
    if (id == IDOK) {
        EnterPressed();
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
    if (focused != nullptr && GetParent(focused) == handle_ && IsButton(focused))
        SendMessageW(focused, BM_CLICK, 0, 0);
}

LRESULT TForm1::DefaultButtonId() const {
    const HWND focused = GetFocus();
    if (focused == nullptr || GetParent(focused) != handle_ || !IsButton(focused))
        return 0;
    return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
}

LRESULT TForm1::ColourStatic(HDC dc, HWND control) {
    if (control == controls_.Find("Memo1")) {
        // Read-only, yet a text box: the window colour, not the face colour of a label.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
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
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK TForm1::MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
    switch (message) {
    case WM_GETDLGCODE: {
        // A multi-line edit asks for every key, Tab included; this one is read-only, so Tab and
        // Enter go to the dialog manager, and tabbing in selects nothing.
        const LRESULT code = DefSubclassProc(memo, message, wParam, lParam);
        return code & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
    }
    case WM_KEYDOWN:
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
    MemoOutputList list(controls_.Find("Memo1"));
    common::ConvertAndReport(
        PathOf(controls_.Find("LabeledEdit1")), PathOf(controls_.Find("LabeledEdit2")),
        PathOf(controls_.Find("LabeledEdit3")), list, [&list] { list.Show(); },
        [this](const std::u16string& text) { ShowErrorBox(handle_, text); });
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
    const auto* picker = std::find_if(std::begin(common::kPickers), std::end(common::kPickers),
                                      [button](const auto& p) { return p.button == button; });
    const std::optional<std::wstring> path = OpenDialog1(*picker);
    if (!path)
        return;
    const std::u16string text = picker->takesFolder ? common::GameFolderText(AsUtf16(*path), false)
                                                    : std::u16string(AsUtf16(*path));
    SetWindowTextW(controls_.Find(picker->field), std::wstring(AsWide(text)).c_str());
}

const std::vector<discovery::FoundFile>& TForm1::FoundFiles() {
    if (!found_)
        found_ = discovery::FindGameFiles();
    return *found_;
}

std::optional<std::wstring> TForm1::OpenDialog1(const common::PickerDescription& picker) {
    // The game's first file found gives the folder the dialog opens in.
    const discovery::Game game = picker.button == "Button2"   ? discovery::Game::kUT2004
                                 : picker.button == "Button3" ? discovery::Game::kUT99
                                                              : discovery::Game::kQ3;
    std::wstring startFolder;
    for (const discovery::FoundFile& found : FoundFiles()) {
        if (found.game == game) {
            startFolder = Wide(found.path.substr(0, found.path.find_last_of('\\')));
            break;
        }
    }
    return ShowFileOpenDialog(handle_, picker, startFolder);
}

} // namespace quillmere::ui::win32
