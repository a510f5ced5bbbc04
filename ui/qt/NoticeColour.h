#pragma once

#include <QColor>

namespace quillmere::ui::qt {

// The colour of the notice line under the button. On a light panel it is the maroon the window
// was drawn with; on a dark one maroon is all but invisible, so the nearest red that stands out
// by a contrast ratio of 5:1 is taken instead, lighter on a dark panel and darker on a mid-light
// one: the text as drawn, in small antialiased strokes, then keeps the 4.5:1 that is the usual
// floor for small text. Where no red reaches 5:1, the one with the best contrast.
QColor NoticeColour(const QColor& panel);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same luminance) to 21
// (black on white); the order does not matter.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace quillmere::ui::qt
