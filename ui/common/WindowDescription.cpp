/*
 * Holds the layout of three windows as data and answers questions about it. Each Make function
 * fills one WindowDescription, which its accessor builds on first use and then shares. The
 * controls form a flat list in which each names its parent, so WindowBounds follows those names to
 * turn a position inside a parent into one inside the window. Keyboard order comes from the tab
 * indices through TabOrder, not from the order of the list.
 */
#include "ui/common/WindowDescription.h"

#include "conversion/GameFileNames.h"
#include "ui/common/AboutDetails.h"
#include "ui/common/NoticeColour.h"

#include <algorithm>

namespace quillmere::ui::common {

namespace {

constexpr FontDescription kTahoma{"Tahoma", 11};
constexpr FontDescription kSmallTahoma{"Tahoma", 9};
constexpr FontDescription kCourierNew{"Courier New", 12};
constexpr FontDescription kMsSansSerif{"MS Sans Serif", 11};

// Bounds are left, top, width and height within the parent. The wide controls run from 8 to 369 (8
// + 361), which leaves a margin of 8 on the right in a window 377 wide.
WindowDescription MakeForm1() {
    using enum ControlKind;
    WindowDescription form{"Form1", "Quillmere", 377, 359, kTahoma, {}};
    // Captures form by reference, so each call appends to the description that is returned at the
    // end.
    const auto add = [&form](ControlDescription control) {
        form.controls.push_back(std::move(control));
    };
    add({.name = "Image1", .kind = Picture, .parent = "Form1", .bounds = {8, 16, 32, 32}});
    add({.name = "Image2", .kind = Picture, .parent = "Form1", .bounds = {8, 56, 32, 32}});
    add({.name = "Image3", .kind = Picture, .parent = "Form1", .bounds = {8, 96, 32, 32}});
    // The three path rows are 40 apart: pictures at 16, 56 and 96, fields at 28, 68 and 108, and
    // their "..." buttons at 32, 72 and 112. A new row has to move everything below it and add to
    // the window's height.
    add({.name = "LabeledEdit1",
         .kind = LabeledEdit,
         .parent = "Form1",
         .bounds = {48, 28, 289, 21},
         .tabIndex = 0,
         .text = "Путь к файлу " + std::string(conversion::kUT2004FileName) + " :",
         .font = kSmallTahoma});
    add({.name = "LabeledEdit2",
         .kind = LabeledEdit,
         .parent = "Form1",
         .bounds = {48, 68, 289, 21},
         .tabIndex = 1,
         .text = "Путь к файлу " + std::string(conversion::kUT99FileName) + " :",
         .font = kSmallTahoma});
    // Tab index 7 puts this field after the buttons of the first two rows (5 and 6) and just
    // before its own button (8), although it stands above Memo1 in the window.
    add({.name = "LabeledEdit3",
         .kind = LabeledEdit,
         .parent = "Form1",
         .bounds = {48, 108, 289, 21},
         .tabIndex = 7,
         .text = "Файл настроек Q3 (обычно " + std::string(conversion::kQ3FileName) + ") :",
         .font = kSmallTahoma});
    add({.name = "Memo1",
         .kind = Memo,
         .parent = "Form1",
         .bounds = {8, 136, 361, 153},
         .tabIndex = 2,
         .font = kCourierNew});
    add({.name = "Button1",
         .kind = Button,
         .parent = "Form1",
         .bounds = {8, 296, 361, 25},
         .tabIndex = 3,
         .text = "Получить список серверов из Favorites UT99, UT2004, Q3",
         .font = kSmallTahoma});
    add({.name = "Panel1",
         .kind = Panel,
         .parent = "Form1",
         .bounds = {8, 328, 361, 25},
         .tabIndex = 4});
    // The parent is Panel1, so these bounds count from the panel's corner: in the window the label
    // starts at 8 + 8 = 16 and 328 + 5 = 333. Its width of 345 leaves 8 on either side of the
    // panel's 361.
    add({.name = "Label1",
         .kind = Label,
         .parent = "Panel1",
         .bounds = {8, 5, 345, 17},
         .text = "Полученный список серверов вставить в секцию [Address] файла torvix.ini",
         .font = kSmallTahoma,
         .textColour = kNoticeMaroon,
         .centred = true,
         .wordWrap = true});
    // Fixes the kind, parent and font that the small buttons share. Button1 is added on its own
    // above because it uses the smaller font.
    const auto addButton = [&add](std::string_view name, Bounds bounds, int tabIndex,
                                  std::string text) {
        add({.name = name,
             .kind = Button,
             .parent = "Form1",
             .bounds = bounds,
             .tabIndex = tabIndex,
             .text = std::move(text),
             .font = kTahoma});
    };
    // The fields end at 48 + 289 = 337; the buttons start at 344 and end at 369, level with the
    // right edge of the list.
    addButton("Button2", {344, 32, 25, 17}, 5, "...");
    addButton("Button3", {344, 72, 25, 17}, 6, "...");
    addButton("Button4", {344, 112, 25, 17}, 8, "...");
    // Ends at 5 + 17 = 22, above the first row's button at 32, and comes last in the tab order.
    addButton("Button5", {344, 5, 25, 17}, 9, "?");
    return form;
}

// The std::string on the left of each + is what makes it join texts: two plain character pointers
// cannot be added.
WindowDescription MakeAbout() {
    using enum ControlKind;
    WindowDescription window{"About", "О программе...", 265, 113, kMsSansSerif, {}};
    window.controls.push_back({.name = "Label1",
                               .kind = Label,
                               .parent = "About",
                               .bounds = {8, 8, 243, 33},
                               .text = std::string("Quillmere\n") + about::kCredits,
                               .font = kMsSansSerif,
                               .centred = true,
                               .wordWrap = true});
    window.controls.push_back({.name = "Label2",
                               .kind = Label,
                               .parent = "About",
                               .bounds = {24, 48, 219, 13},
                               .text = std::string("Torvix HomePage : ") + about::kTorvixHomePage,
                               .font = kMsSansSerif,
                               .sizedToText = true});
    window.controls.push_back(
        {.name = "Label3",
         .kind = Label,
         .parent = "About",
         .bounds = {8, 80, 249, 26},
         .text = std::string("Все вопросы и пожелания по работе утилиты в аську: ICQ ") +
                 about::kContact,
         .font = kMsSansSerif,
         .centred = true,
         .wordWrap = true});
    return window;
}

// The window has no text for Label1 and Memo1, since what they say depends on the merge being
// confirmed.
WindowDescription MakeConfirmMerge() {
    using enum ControlKind;
    // As wide as the main window, so that an entry shows whole in the list as it does there.
    // Three lines of summary when entries are left out as no addresses.
    WindowDescription window{"ConfirmMerge", "Добавить в torvix.ini", 377, 246, kTahoma, {}};
    // The label ends at 8 + 42 = 50, just above the list at 56. A longer summary needs more height
    // here and a lower list.
    window.controls.push_back({.name = "Label1",
                               .kind = Label,
                               .parent = "ConfirmMerge",
                               .bounds = {8, 8, 361, 42},
                               .font = kTahoma,
                               .wordWrap = true});
    // Its tab index places the list after both buttons, which take 0 and 1.
    window.controls.push_back({.name = "Memo1",
                               .kind = Memo,
                               .parent = "ConfirmMerge",
                               .bounds = {8, 56, 361, 141},
                               .tabIndex = 2,
                               .font = kCourierNew});
    // The buttons are laid out from the right: Button2 ends at 294 + 75 = 369, level with the
    // list, and Button1 ends at 281, which leaves a gap of 13.
    window.controls.push_back({.name = "Button1",
                               .kind = Button,
                               .parent = "ConfirmMerge",
                               .bounds = {206, 211, 75, 25},
                               .tabIndex = 0,
                               .text = "Добавить",
                               .font = kTahoma});
    window.controls.push_back({.name = "Button2",
                               .kind = Button,
                               .parent = "ConfirmMerge",
                               .bounds = {294, 211, 75, 25},
                               .tabIndex = 1,
                               .text = "Отмена",
                               .font = kTahoma});
    return window;
}

} // namespace

// The static is built on the first call, once even when threads race for it, and lives until the
// program ends. Pointers to its controls therefore stay valid after the call.
const WindowDescription& ConfirmMergeDescription() {
    static const WindowDescription confirm = MakeConfirmMerge();
    return confirm;
}

const WindowDescription& Form1Description() {
    static const WindowDescription form = MakeForm1();
    return form;
}

const WindowDescription& AboutDescription() {
    static const WindowDescription about = MakeAbout();
    return about;
}

// Gives the first control of that name, or null. Names are unique only within a window: Label1
// occurs in all three, so the right description has to be passed. The pointer goes into
// window.controls and is valid only while that list stays unchanged.
const ControlDescription* FindControl(const WindowDescription& window, std::string_view name) {
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [name](const ControlDescription& c) { return c.name == name; });
    return found == window.controls.end() ? nullptr : &*found;
}

// Gives pointers into window.controls, not copies, so the window has to outlive the result. For
// Form1 the order is LabeledEdit1, LabeledEdit2, Memo1, Button1, Panel1, Button2, Button3,
// LabeledEdit3, Button4, Button5.
std::vector<const ControlDescription*> TabOrder(const WindowDescription& window) {
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : window.controls)
        if (control.tabIndex != kNoTabStop)
            order.push_back(&control);
    // std::sort does not keep the order of equal elements, so a tab index may be used only once in
    // a window.
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

// Null means that no entry of kPickers names the button. The loop takes references because the
// address returned has to be that of the entry itself.
const PickerDescription* FindPicker(std::string_view button) {
    for (const PickerDescription& picker : kPickers)
        if (picker.button == button)
            return &picker;
    return nullptr;
}

Bounds WindowBounds(const WindowDescription& window, const ControlDescription& control) {
    Bounds bounds = control.bounds;
    // The walk ends at the window's own name, which matches no control: for Label1 of Form1 it
    // adds Panel1's corner, looks up "Form1" and stops. No control may therefore bear its window's
    // name, and parents must not form a circle, or the loop would not end. Width and height stay
    // as they are.
    for (const ControlDescription* parent = FindControl(window, control.parent); parent != nullptr;
         parent = FindControl(window, parent->parent)) {
        bounds.left += parent->bounds.left;
        bounds.top += parent->bounds.top;
    }
    return bounds;
}

} // namespace quillmere::ui::common
