/*
 * Translates between QColor and the 16-bit channels of the common colour functions, which do the
 * actual computing.
 */
#include "ui/qt/NoticeColour.h"

#include "ui/common/NoticeColour.h"

#include <QRgba64>

namespace quillmere::ui::qt {

namespace {

common::Rgb16 Channels(const QColor& colour) {
    // Alpha is dropped here; the colour built from the result is opaque.
    const QRgba64 rgb = colour.rgba64();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

} // namespace

QColor NoticeColour(const QColor& panel) {
    const common::Rgb16 colour = common::NoticeColour(Channels(panel));
    return QColor::fromRgba64(colour.red, colour.green, colour.blue);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    return common::ContrastRatio(Channels(a), Channels(b));
}

} // namespace quillmere::ui::qt
