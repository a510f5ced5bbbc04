#pragma once

#include "ui/common/WindowDescription.h"

#include <map>
#include <string>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The screen's dpi and the fonts of the windows, as ui/qt/Fonts.h has them for the Qt windows.
namespace quillmere::ui::win32 {

// The screen's dots per inch, the same for every window of the program (it is DPI-aware through
// its manifest, so the system does not stretch it).
int ScreenDpi();

// Pixels at 96 dpi scaled to the screen, rounded.
int Scaled(int pixels96);

// A font's pixel height at 96 dpi scaled to the screen, rounded down.
int ScaledFont(int pixels96);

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

} // namespace quillmere::ui::win32
