// The windows as laid out, against the description both front ends share: every control's place,
// size, kind, text and font at the screen's dpi, the window settings, and whether every text fits
// its control when measured with the fonts actually in use.

#include "tests/ui/win32/WindowFixture.h"
#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/common/WindowDescription.h"
#include "ui/win32/Fonts.h"
#include "ui/win32/FoundFilesList.h"
#include "ui/win32/Resources.h"
#include "ui/win32/Unit3.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quillmere::ui::common;
using quillmere::testing::ExpectedDpi;
using quillmere::testing::WindowFixture;
using quillmere::ui::win32::Scaled;
using quillmere::ui::win32::ScaledFont;
using quillmere::ui::win32::Wide;
using quillmere::ui::win32::WindowText;

namespace {

RECT RectIn(HWND control, HWND window) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT Expected(const WindowDescription& window, const ControlDescription& control) {
    const Bounds b = WindowBounds(window, control);
    return {Scaled(b.left), Scaled(b.top), Scaled(b.left) + Scaled(b.width),
            Scaled(b.top) + Scaled(b.height)};
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    CharUpperW(name);
    return name;
}

const wchar_t* ExpectedClass(ControlKind kind) {
    switch (kind) {
    case ControlKind::LabeledEdit:
    case ControlKind::Memo:
        return L"EDIT";
    case ControlKind::Button:
        return L"BUTTON";
    default:
        return L"STATIC";
    }
}

LONG Style(HWND window) {
    return GetWindowLongW(window, GWL_STYLE);
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof(font), &font);
    return font;
}

// What a font draws with once the system has picked a face for it.
struct FontInUse {
    std::wstring face;
    bool monospaced;
    int height;
};

FontInUse Realised(HWND control) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The flag's name says the opposite of what it means: set for a variable pitch.
    return {face, (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0,
            metrics.tmHeight - metrics.tmInternalLeading};
}

// The room a text needs in the control's font, wrapped at the given width when it may wrap.
SIZE Needed(HWND control, const std::wstring& text, UINT format, int width) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT room{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {room.right - room.left, room.bottom - room.top};
}

class LayoutTest : public WindowFixture {};

} // namespace

TEST_F(LayoutTest, ScreenHasTheDpiOfTheTestPrefix) {
    // The other checks scale by this; at 96 dpi they are the layout's own pixels.
    EXPECT_EQ(quillmere::ui::win32::ScreenDpi(), ExpectedDpi());
    EXPECT_EQ(Scaled(377), MulDiv(377, ExpectedDpi(), 96));
}

TEST_F(LayoutTest, ControlsLieWhereTheDescriptionPutsThem) {
    const WindowDescription& form = Form1Description();
    for (const ControlDescription& control : form.controls) {
        SCOPED_TRACE(std::string(control.name));
        const HWND window = Control(control.name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(ClassOf(window), ExpectedClass(control.kind));
        const RECT at = RectIn(window, Form());
        const RECT expected = Expected(form, control);
        EXPECT_EQ(at.left, expected.left);
        EXPECT_EQ(at.top, expected.top);
        EXPECT_EQ(at.right, expected.right);
        EXPECT_EQ(at.bottom, expected.bottom);
        EXPECT_EQ((Style(window) & WS_TABSTOP) != 0,
                  control.tabIndex != kNoTabStop && control.kind != ControlKind::Panel);
        if (control.kind == ControlKind::LabeledEdit) {
            EXPECT_EQ(WindowText(window), L"") << "the fields start empty";
            const HWND caption = Control(std::string(control.name) + "Label");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(WindowText(caption), Wide(control.text));
            const RECT captionAt = RectIn(caption, Form());
            EXPECT_EQ(captionAt.left, at.left);
            EXPECT_EQ(captionAt.bottom + Scaled(kCaptionGap), at.top);
        } else if (control.kind == ControlKind::Button || control.kind == ControlKind::Label) {
            EXPECT_EQ(WindowText(window), Wide(control.text));
        }
    }
}

TEST_F(LayoutTest, FontsAreTheDescribedOnesAtTheScreensSize) {
    const WindowDescription& form = Form1Description();
    for (const ControlDescription& control : form.controls) {
        if (control.kind == ControlKind::Picture || control.kind == ControlKind::Panel)
            continue;
        SCOPED_TRACE(std::string(control.name));
        const bool captioned = control.kind == ControlKind::LabeledEdit;
        const HWND text =
            captioned ? Control(std::string(control.name) + "Label") : Control(control.name);
        const LOGFONTW asked = FontOf(text);
        EXPECT_EQ(std::wstring(asked.lfFaceName), Wide(control.font.family));
        EXPECT_EQ(asked.lfHeight, -ScaledFont(control.font.pixels));
        const FontInUse used = Realised(text);
        EXPECT_EQ(used.height, ScaledFont(control.font.pixels));
        // Tahoma and MS Sans Serif come with Windows (and with the test prefix); a stand-in for
        // them would be wider and push texts out of their controls.
        if (control.font.family != "Courier New") {
            EXPECT_EQ(used.face, Wide(control.font.family));
        }
        if (captioned) {
            EXPECT_EQ(std::wstring(FontOf(Control(control.name)).lfFaceName),
                      Wide(form.font.family));
        }
    }
    // The entries line up in columns whatever face stands in for Courier New.
    EXPECT_TRUE(Realised(Control("Memo1")).monospaced);
}

TEST_F(LayoutTest, MainWindowIsFixedCentredAndWithoutMaximiseBox) {
    RECT client{};
    GetClientRect(Form(), &client);
    EXPECT_EQ(client.right, Scaled(377));
    EXPECT_EQ(client.bottom, Scaled(359));
    EXPECT_EQ(WindowText(Form()), L"Quillmere");
    const LONG style = Style(Form());
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(GetClassLongPtrW(Form(), GCLP_HICON), 0) << "the application's icon";

    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(Form(), &frame);
    EXPECT_LE(std::abs((frame.left + frame.right) - (area.left + area.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (area.top + area.bottom)), 2);

    const HWND memo = Control("Memo1");
    const LONG memoStyle = Style(memo);
    EXPECT_NE(memoStyle & ES_READONLY, 0);
    EXPECT_NE(memoStyle & ES_MULTILINE, 0);
    EXPECT_NE(memoStyle & WS_VSCROLL, 0);
    EXPECT_NE(memoStyle & ES_AUTOHSCROLL, 0) << "no word wrap";
    for (const char* picture : {"Image1", "Image2", "Image3"})
        EXPECT_NE(SendMessageW(Control(picture), STM_GETICON, 0, 0), 0) << picture;
}

TEST_F(LayoutTest, AboutWindowIsHiddenFixedAndAsDescribed) {
    const WindowDescription& about = AboutDescription();
    const HWND window = About().Handle();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), Form());
    EXPECT_EQ(WindowText(window), Wide(about.caption));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Scaled(265));
    EXPECT_EQ(client.bottom, Scaled(113));
    const LONG style = Style(window);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(style & WS_SYSMENU, 0);

    for (const ControlDescription& control : about.controls) {
        SCOPED_TRACE(std::string(control.name));
        const HWND label = About().Control(control.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(WindowText(label), Wide(control.text));
        const RECT at = RectIn(label, window);
        const RECT expected = Expected(about, control);
        EXPECT_EQ(at.left, expected.left);
        EXPECT_EQ(at.top, expected.top);
        if (!control.sizedToText) {
            EXPECT_EQ(at.right, expected.right);
            EXPECT_EQ(at.bottom, expected.bottom);
            EXPECT_NE(Style(label) & SS_CENTER, 0);
        }
        EXPECT_EQ(std::wstring(FontOf(label).lfFaceName), Wide(control.font.family));
    }
}

// Every text of both windows, measured in the font its control draws with: inside the control
// (wrapped where it may wrap), and the control inside its window.
TEST_F(LayoutTest, EveryTextFitsItsControl) {
    struct Window {
        const WindowDescription& description;
        HWND handle;
        std::function<HWND(std::string_view)> find;
    };
    // The merge's confirmation, hidden, with the longest summary it gives.
    const quillmere::ui::win32::TConfirmMerge confirm(Form());
    SetWindowTextW(
        confirm.Control("Label1"),
        L"Новых записей: 88888. Уже есть в torvix.ini: 88888. Повторов в списках игр: 88888. "
        L"Не адреса, пропущено: 88."
        L"\nОни будут добавлены в секцию [Address]:");
    const Window windows[] = {
        {Form1Description(), Form(), [this](std::string_view n) { return Control(n); }},
        {AboutDescription(), About().Handle(),
         [this](std::string_view n) { return About().Control(n); }},
        {ConfirmMergeDescription(), confirm.Handle(),
         [&confirm](std::string_view n) { return confirm.Control(n); }},
    };
    for (const Window& window : windows) {
        RECT client{};
        GetClientRect(window.handle, &client);
        for (const ControlDescription& control : window.description.controls) {
            // The confirmation's summary is set when it is shown: measured as set above.
            if (control.text.empty() &&
                !(window.description.name == "ConfirmMerge" && control.name == "Label1"))
                continue;
            const bool captioned = control.kind == ControlKind::LabeledEdit;
            const std::string name = std::string(control.name) + (captioned ? "Label" : "");
            SCOPED_TRACE(std::string(window.description.name) + " " + name);
            const HWND handle = window.find(name);
            ASSERT_NE(handle, nullptr);
            const std::wstring text = WindowText(handle);
            RECT room{};
            GetClientRect(handle, &room);
            const RECT at = RectIn(handle, window.handle);
            EXPECT_GE(at.left, 0);
            EXPECT_GE(at.top, 0);
            EXPECT_LE(at.right, client.right);
            EXPECT_LE(at.bottom, client.bottom);

            if (control.kind == ControlKind::Button) {
                // A push button draws its text inside its edges and focus frame.
                const SIZE needed = Needed(handle, text, DT_SINGLELINE, 0);
                EXPECT_LE(needed.cx, room.right - 2 * Scaled(3))
                    << needed.cx << " px of text in a " << room.right << " px button";
                EXPECT_LE(needed.cy, room.bottom);
                continue;
            }
            // As the static control draws it: wrapped unless its style says otherwise.
            const LONG kind = Style(handle) & SS_TYPEMASK;
            const UINT format = kind == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
            const SIZE needed = Needed(handle, text, format, room.right);
            EXPECT_LE(needed.cx, room.right) << needed.cx << " px wide in " << room.right;
            EXPECT_LE(needed.cy, room.bottom) << needed.cy << " px high in " << room.bottom;
            if (window.description.name == "Form1" && control.name == "Label1") {
                EXPECT_LE(Needed(handle, text, DT_SINGLELINE, 0).cx, room.right)
                    << "the notice line is one line";
            }
        }
    }
}

// The Q3 picker's drop-down of the files found and its caption: lined up with the filter's, below
// the system's controls and inside the dialog, each text whole.
TEST_F(LayoutTest, FoundFilesListAndItsCaptionFitThePicker) {
    const quillmere::testing::FoundQ3Files found({L"baseq3", L"defrag", L"osp"});
    bool met = false;
    quillmere::testing::ModalWatcher dialog(Form(), L"#32770", [&met](HWND picker) {
        // Cancelled once measured, whatever the checks find.
        const struct Cancel {
            HWND picker;
            ~Cancel() { PostMessageW(picker, WM_COMMAND, IDCANCEL, 0); }
        } cancel{picker};
        const HWND list = quillmere::ui::win32::FoundFilesListIn(picker);
        ASSERT_NE(list, nullptr);
        met = true;
        const HWND caption = GetDlgItem(GetParent(list), kFoundFilesLabelId);
        RECT client{};
        GetClientRect(picker, &client);
        const RECT listAt = RectIn(list, picker);
        const RECT captionAt = RectIn(caption, picker);
        const RECT filterAt = RectIn(GetDlgItem(picker, cmb1), picker);
        const RECT filterCaptionAt = RectIn(GetDlgItem(picker, stc2), picker);
        EXPECT_EQ(captionAt.left, filterCaptionAt.left);
        EXPECT_GE(listAt.left, filterAt.left);
        EXPECT_GE(listAt.left, captionAt.right) << "the caption is not under the list";
        EXPECT_EQ(listAt.right, filterAt.right);
        EXPECT_GE(listAt.top, filterAt.bottom);
        EXPECT_LE(listAt.right, client.right);
        EXPECT_LE(listAt.bottom, client.bottom);
        EXPECT_LE(captionAt.bottom, client.bottom);
        for (const int button : {IDOK, IDCANCEL}) {
            RECT overlap{};
            const RECT buttonAt = RectIn(GetDlgItem(picker, button), picker);
            EXPECT_FALSE(IntersectRect(&overlap, &buttonAt, &listAt)) << button;
        }

        std::wstring text = WindowText(caption);
        text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
        RECT room{};
        GetClientRect(caption, &room);
        const SIZE needed = Needed(caption, text, DT_SINGLELINE, 0);
        EXPECT_LE(needed.cx, room.right) << needed.cx << " px of caption in " << room.right;
        EXPECT_LE(needed.cy, room.bottom);

        // The closed list draws its item beside its button, inside its edges.
        RECT box{};
        GetClientRect(list, &box);
        const int itemWidth =
            box.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE);
        const auto dropped = static_cast<int>(SendMessageW(list, CB_GETDROPPEDWIDTH, 0, 0));
        const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(count, 3);
        for (int i = 0; i < count; ++i) {
            wchar_t item[256] = {};
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            SCOPED_TRACE(quillmere::ui::win32::Utf8(item));
            const SIZE width = Needed(list, item, DT_SINGLELINE, 0);
            EXPECT_LE(width.cx, itemWidth) << "shown whole in the closed list";
            EXPECT_LE(width.cx + GetSystemMetrics(SM_CXVSCROLL), dropped) << "and in the open one";
        }
    });
    Click("Button4");
    ASSERT_TRUE(dialog.Met());
    EXPECT_TRUE(met);
}

namespace {

// The sizes an icon resource holds, from its group directory: a 6-byte header with the count at
// offset 4, then 14 bytes an entry, the width first (0 for 256).
std::vector<int> IconSizes(int id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const int count = bytes[4] | (bytes[5] << 8);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const int width = bytes[6 + 14 * i];
        sizes.push_back(width == 0 ? 256 : width);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// One image of an icon resource: its size and its bytes (a bitmap, or a PNG file), found through
// the group directory, whose 14-byte entries end with the image's own resource id.
struct IconImage {
    int size = 0;
    const BYTE* bytes = nullptr;
    DWORD length = 0;
};

std::vector<IconImage> IconImages(int id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));
    if (group == nullptr)
        return {};
    const auto* entries = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    std::vector<IconImage> images;
    const std::size_t count = entries[4] | (entries[5] << 8);
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* entry = entries + 6 + 14 * i;
        const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(entry[12] | (entry[13] << 8)),
                                          MAKEINTRESOURCEW(3));
        if (found == nullptr)
            continue;
        images.push_back({entry[0] == 0 ? 256 : entry[0],
                          static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
                          SizeofResource(module, found)});
    }
    return images;
}

// The icon drawn at its size over magenta, as 0x00RRGGBB pixels row by row from the top.
std::vector<DWORD> DrawnOverMagenta(HICON icon, int size) {
    constexpr DWORD kMagenta = 0x00FF00FF;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    const HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap != nullptr) {
        const HGDIOBJ before = SelectObject(dc, bitmap);
        auto* const first = static_cast<DWORD*>(bits);
        const std::size_t count = static_cast<std::size_t>(size) * size;
        std::fill(first, first + count, kMagenta);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        for (std::size_t i = 0; i < count; ++i)
            pixels.push_back(first[i] & 0x00FFFFFF);
        SelectObject(dc, before);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

} // namespace

TEST_F(LayoutTest, IconsAreDrawnForTheScreensSize) {
    // Every size Windows asks for between 100 and 200 %, so that none is stretched from another.
    const std::vector<int> sizes{16, 20, 24, 32, 40, 48, 64, 256};
    for (const int id : {kIconApplication, kIconUT2004, kIconUT99, kIconQ3})
        EXPECT_EQ(IconSizes(id), sizes) << "icon " << id;

    // The rows' pictures take the size drawn for the screen's dpi.
    for (const char* picture : {"Image1", "Image2", "Image3"}) {
        SCOPED_TRACE(picture);
        const auto icon =
            reinterpret_cast<HICON>(SendMessageW(Control(picture), STM_GETICON, 0, 0));
        const SIZE size = IconSize(icon);
        EXPECT_EQ(size.cx, Scaled(32));
        EXPECT_EQ(size.cy, Scaled(32));
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), Scaled(32)), sizes.end());
    }
    // The window's own icons, in the title bar and the task bar, at the system's sizes for it.
    const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(Form(), GCLP_HICON));
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(Form(), GCLP_HICONSM));
    EXPECT_EQ(IconSize(big).cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(IconSize(small).cx, GetSystemMetrics(SM_CXSMICON));
}

TEST_F(LayoutTest, EveryIconImageIsReadAndIsWhatItsSizeShows) {
    // Each image the icons hold, PNG-compressed ones included, as the system reads it: of its own
    // size, see-through in the corners of its rounded square, drawn in the middle. Loading the
    // icon at that size shows that very image, not another one scaled.
    const HMODULE module = GetModuleHandleW(nullptr);
    for (const int id : {kIconApplication, kIconUT2004, kIconUT99, kIconQ3}) {
        const std::vector<IconImage> images = IconImages(id);
        EXPECT_EQ(images.size(), 8U) << "icon " << id;
        for (const IconImage& image : images) {
            SCOPED_TRACE("icon " + std::to_string(id) + ", " + std::to_string(image.size) + " px");
            const HICON own =
                CreateIconFromResourceEx(const_cast<BYTE*>(image.bytes), image.length, TRUE,
                                         0x00030000, image.size, image.size, LR_DEFAULTCOLOR);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(IconSize(own).cx, image.size);
            EXPECT_EQ(IconSize(own).cy, image.size);
            const std::vector<DWORD> pixels = DrawnOverMagenta(own, image.size);
            ASSERT_EQ(pixels.size(), static_cast<std::size_t>(image.size * image.size));
            EXPECT_EQ(pixels.front(), 0x00FF00FFU) << "the corner is see-through";
            EXPECT_NE(pixels[pixels.size() / 2 + image.size / 2], 0x00FF00FFU) << "the middle";

            const auto loaded = static_cast<HICON>(LoadImageW(
                module, MAKEINTRESOURCEW(id), IMAGE_ICON, image.size, image.size, LR_DEFAULTCOLOR));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(DrawnOverMagenta(loaded, image.size), pixels);
            DestroyIcon(loaded);
            DestroyIcon(own);
        }
    }
}
