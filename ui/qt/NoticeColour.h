#pragma once

#include <QColor>

namespace quillmere::ui::qt {

// common::NoticeColour for Qt's colours: the notice line's colour on a panel of that colour.
QColor NoticeColour(const QColor& panel);

// common::ContrastRatio for Qt's colours.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace quillmere::ui::qt
