#include "ui/qt/NoticeColour.h"

#include <algorithm>
#include <cmath>

namespace quillmere::ui::qt {

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);
// The usual floor for small text is 4.5:1, but the notice's small antialiased strokes seldom
// cover a whole pixel: as drawn, even their strongest pixels fall short of the colour's own ratio
// by up to a tenth. The colour is chosen at 5:1, so that the text as drawn keeps 4.5:1.
constexpr double kReadable = 5.0;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor NoticeColour(const QColor& panel) {
    if (ContrastRatio(kMaroon, panel) >= kReadable)
        return kMaroon;
    // Maroon is pure red at a quarter of full lightness. Walk the lightness away from it, toward
    // white on a panel darker than maroon could stand out from, toward black otherwise; the hue
    // stays red all the way.
    const bool lighter = ContrastRatio(Qt::white, panel) > ContrastRatio(Qt::black, panel);
    const int from = kMaroon.lightness();
    const int to = lighter ? 245 : 0;
    const int step = lighter ? 1 : -1;
    QColor best = kMaroon;
    for (int lightness = from; lightness != to + step; lightness += step) {
        const QColor red = QColor::fromHsl(0, 255, lightness);
        if (ContrastRatio(red, panel) >= kReadable)
            return red;
        if (ContrastRatio(red, panel) > ContrastRatio(best, panel))
            best = red;
    }
    return best;
}

} // namespace quillmere::ui::qt
