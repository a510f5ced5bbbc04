#pragma once

#include "ui/common/WindowDescription.h"
#include "ui/win32/Fonts.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// Paints a panel (an owner-drawn static): the face colour inside an etched edge.
void DrawPanel(const DRAWITEMSTRUCT& item);

// The controls of a window as its description lays them out, scaled to the screen's dpi. They are
// created in the tab order, so the dialog manager's Tab walks that order; a LabeledEdit's caption
// label is named after it with "Label" appended.
class ControlSet {
  public:
    // Creates every control of window as a child of parent; control i gets the command id
    // kFirstId + i.
    void Create(HWND parent, const common::WindowDescription& window, FontSet& fonts);

    HWND Find(std::string_view name) const;
    // The name of a control by its command id, or "".
    std::string_view NameOf(int id) const;

    static constexpr int kFirstId = 100;

  private:
    HWND CreateOne(HWND parent, const common::WindowDescription& window,
                   const common::ControlDescription& control, int id, FontSet& fonts);

    std::map<std::string, HWND, std::less<>> controls_;
    std::map<int, std::string> names_;
};

} // namespace quillmere::ui::win32
