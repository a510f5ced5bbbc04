#include "ui/win32/Fonts.h"

#include "ui/win32/WideText.h"

namespace quillmere::ui::win32 {

int ScreenDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

int Scaled(int pixels96) {
    return MulDiv(pixels96, ScreenDpi(), 96);
}

int ScaledFont(int pixels96) {
    // Rounded down: a font rounded up grows faster than the control it sits in (9 px at 144 dpi
    // would be 14 px in a box 1.5 times as wide), and the notice line no longer fits.
    return pixels96 * ScreenDpi() / 96;
}

FontSet::~FontSet() {
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
}

HFONT FontSet::Get(const common::FontDescription& font) {
    const std::pair<std::string, int> key{std::string(font.family), font.pixels};
    if (const auto found = fonts_.find(key); found != fonts_.end())
        return found->second;
    // A monospaced family is asked for as one, so that a stand-in for a missing Courier New keeps
    // the columns of the entries.
    const bool monospaced = font.family == "Courier New";
    const BYTE pitchAndFamily =
        monospaced ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
    const HFONT made = CreateFontW(-ScaledFont(font.pixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, pitchAndFamily, Wide(font.family).c_str());
    fonts_.emplace(key, made);
    return made;
}

} // namespace quillmere::ui::win32
