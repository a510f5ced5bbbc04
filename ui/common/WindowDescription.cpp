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

WindowDescription MakeForm1() {
    using enum ControlKind;
    WindowDescription form{"Form1", "Quillmere", 377, 359, kTahoma, {}};
    const auto add = [&form](ControlDescription control) {
        form.controls.push_back(std::move(control));
    };
    add({"Image1", Picture, "Form1", {8, 16, 32, 32}, kNoTabStop, "", {}});
    add({"Image2", Picture, "Form1", {8, 56, 32, 32}, kNoTabStop, "", {}});
    add({"Image3", Picture, "Form1", {8, 96, 32, 32}, kNoTabStop, "", {}});
    add({"LabeledEdit1",
         LabeledEdit,
         "Form1",
         {48, 28, 289, 21},
         0,
         "Путь к файлу " + std::string(conversion::kUT2004FileName) + " :",
         kSmallTahoma});
    add({"LabeledEdit2",
         LabeledEdit,
         "Form1",
         {48, 68, 289, 21},
         1,
         "Путь к файлу " + std::string(conversion::kUT99FileName) + " :",
         kSmallTahoma});
    add({"LabeledEdit3",
         LabeledEdit,
         "Form1",
         {48, 108, 289, 21},
         7,
         "Файл настроек Q3 (обычно " + std::string(conversion::kQ3FileName) + ") :",
         kSmallTahoma});
    add({"Memo1", Memo, "Form1", {8, 136, 361, 153}, 2, "", kCourierNew});
    add({"Button1",
         Button,
         "Form1",
         {8, 296, 361, 25},
         3,
         "Получить список серверов из Favorites UT99, UT2004, Q3",
         kSmallTahoma});
    add({"Panel1", Panel, "Form1", {8, 328, 361, 25}, 4, "", {}});
    add({"Label1",
         Label,
         "Panel1",
         {8, 5, 345, 17},
         kNoTabStop,
         "Полученный список серверов вставить в секцию [Address] файла torvix.ini",
         kSmallTahoma,
         kNoticeMaroon,
         true,
         true});
    add({"Button2", Button, "Form1", {344, 32, 25, 17}, 5, "...", kTahoma});
    add({"Button3", Button, "Form1", {344, 72, 25, 17}, 6, "...", kTahoma});
    add({"Button4", Button, "Form1", {344, 112, 25, 17}, 8, "...", kTahoma});
    add({"Button5", Button, "Form1", {344, 5, 25, 17}, 9, "?", kTahoma});
    return form;
}

WindowDescription MakeAbout() {
    using enum ControlKind;
    WindowDescription window{"About", "О программе...", 265, 113, kMsSansSerif, {}};
    window.controls.push_back({"Label1",
                               Label,
                               "About",
                               {8, 8, 243, 33},
                               kNoTabStop,
                               std::string("Quillmere\n") + about::kCredits,
                               kMsSansSerif,
                               kSystemTextColour,
                               true,
                               true});
    window.controls.push_back({"Label2",
                               Label,
                               "About",
                               {24, 48, 219, 13},
                               kNoTabStop,
                               std::string("Torvix HomePage : ") + about::kTorvixHomePage,
                               kMsSansSerif,
                               kSystemTextColour,
                               false,
                               false,
                               true});
    window.controls.push_back(
        {"Label3",
         Label,
         "About",
         {8, 80, 249, 26},
         kNoTabStop,
         std::string("Все вопросы и пожелания по работе утилиты в аську: ICQ ") + about::kContact,
         kMsSansSerif,
         kSystemTextColour,
         true,
         true});
    return window;
}

} // namespace

const WindowDescription& Form1Description() {
    static const WindowDescription form = MakeForm1();
    return form;
}

const WindowDescription& AboutDescription() {
    static const WindowDescription about = MakeAbout();
    return about;
}

const ControlDescription* FindControl(const WindowDescription& window, std::string_view name) {
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [name](const ControlDescription& c) { return c.name == name; });
    return found == window.controls.end() ? nullptr : &*found;
}

std::vector<const ControlDescription*> TabOrder(const WindowDescription& window) {
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : window.controls)
        if (control.tabIndex != kNoTabStop)
            order.push_back(&control);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

Bounds WindowBounds(const WindowDescription& window, const ControlDescription& control) {
    Bounds bounds = control.bounds;
    for (const ControlDescription* parent = FindControl(window, control.parent); parent != nullptr;
         parent = FindControl(window, parent->parent)) {
        bounds.left += parent->bounds.left;
        bounds.top += parent->bounds.top;
    }
    return bounds;
}

} // namespace quillmere::ui::common
