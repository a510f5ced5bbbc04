#include "ui/common/NoticeColour.h"

#include <algorithm>
#include <cmath>

namespace quillmere::ui::common {

namespace {

constexpr float kFull = 65535.0f;
// The usual floor for small text is 4.5:1, but the notice's small antialiased strokes seldom
// cover a whole pixel: as drawn, even their strongest pixels fall short of the colour's own ratio
// by up to a tenth. The colour is chosen at 5:1, so that the text as drawn keeps 4.5:1.
constexpr double kReadable = 5.0;

double Linear(std::uint16_t channel) {
    const double fraction = static_cast<float>(channel) / kFull;
    return fraction <= 0.04045 ? fraction / 12.92 : std::pow((fraction + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb16& colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

std::uint16_t Channel(float fraction) {
    return static_cast<std::uint16_t>(std::lround(fraction * kFull));
}

// The HSL lightness (0 to 255) of a colour given as 0xRRGGBB: halfway between its strongest and
// its weakest channel.
int LightnessOf(std::uint32_t rgb) {
    const int red = static_cast<int>(rgb >> 16 & 0xFF);
    const int green = static_cast<int>(rgb >> 8 & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    return (std::min({red, green, blue}) + std::max({red, green, blue})) / 2;
}

} // namespace

Rgb16 FromRgb(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) {
        return static_cast<std::uint16_t>((rgb >> shift & 0xFF) * 257);
    };
    return {channel(16), channel(8), channel(0)};
}

double ContrastRatio(const Rgb16& a, const Rgb16& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb16 RedAtLightness(int lightness) {
    // At full saturation the strongest channel is twice the lightness up to a half, then full;
    // the other two are what lies above a half, twice over. Red, at hue 0, takes the strongest.
    const float l = static_cast<float>(lightness * 257) / kFull;
    if (l < 0.5f)
        return {Channel(l * 2.0f), 0, 0};
    const float strongest = l + 1.0f - l;
    const float weakest = 2.0f * l - strongest;
    return {Channel(strongest), Channel(weakest), Channel(weakest)};
}

Rgb16 NoticeColour(const Rgb16& panel) {
    const Rgb16 maroon = FromRgb(kNoticeMaroon);
    if (ContrastRatio(maroon, panel) >= kReadable)
        return maroon;
    // Maroon is pure red at a quarter of full lightness. Walk the lightness away from it, toward
    // white on a panel darker than maroon could stand out from, toward black otherwise; the hue
    // stays red all the way.
    const Rgb16 white{65535, 65535, 65535};
    const Rgb16 black{};
    const bool lighter = ContrastRatio(white, panel) > ContrastRatio(black, panel);
    const int from = LightnessOf(kNoticeMaroon);
    const int to = lighter ? 245 : 0;
    const int step = lighter ? 1 : -1;
    Rgb16 best = maroon;
    for (int lightness = from; lightness != to + step; lightness += step) {
        const Rgb16 red = RedAtLightness(lightness);
        if (ContrastRatio(red, panel) >= kReadable)
            return red;
        if (ContrastRatio(red, panel) > ContrastRatio(best, panel))
            best = red;
    }
    return best;
}

} // namespace quillmere::ui::common
