#pragma once

#include "ui/common/WindowDescription.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// The screen's dots per inch, the same for every window of the program (it is DPI-aware through
// its manifest, so the system does not stretch it).
int ScreenDpi();

// Pixels at 96 dpi scaled to the screen, rounded.
int Scaled(int pixels96);

// A font's pixel height at 96 dpi scaled to the screen, rounded down.
int ScaledFont(int pixels96);

// Paints a panel (an owner-drawn static): the face colour inside an etched edge.
void DrawPanel(const DRAWITEMSTRUCT& item);

// The fonts of a window's controls, each made once and kept for the window's life.
class FontSet {
  public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    HFONT Get(const common::FontDescription& font);

  private:
    std::map<std::pair<std::string, int>, HFONT> fonts_;
};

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
