#pragma once

#include <cstdint>

namespace quillmere::ui::common {

// The maroon the notice line was drawn with (0xRRGGBB).
inline constexpr std::uint32_t kNoticeMaroon = 0x800000;

// A colour by its red, green and blue, 0 to 65535 each: the precision Qt keeps a colour in. An
// 8-bit channel v is v * 257.
struct Rgb16 {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

    friend bool operator==(const Rgb16&, const Rgb16&) = default;
};

// A colour given as 0xRRGGBB.
Rgb16 FromRgb(std::uint32_t rgb);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same luminance) to 21
// (black on white); the order does not matter. The channels count as the single-precision
// fractions Qt gives them (QColor::redF and its kin).
double ContrastRatio(const Rgb16& a, const Rgb16& b);

// Pure red (hue 0, full saturation) at an HSL lightness from 0 to 255, rounded to 16 bits as
// QColor::fromHsl(0, 255, lightness) rounds it.
Rgb16 RedAtLightness(int lightness);

// The colour of the notice line under the button on a panel of that colour. On a light panel it
// is the maroon the window was drawn with; on a dark one maroon is all but invisible, so the
// nearest red that stands out by a contrast ratio of 5:1 is taken instead, lighter on a dark panel
// and darker on a mid-light one: the text as drawn, in small antialiased strokes, then keeps the
// 4.5:1 that is the usual floor for small text. Where no red reaches 5:1, the one with the best
// contrast.
Rgb16 NoticeColour(const Rgb16& panel);

} // namespace quillmere::ui::common
