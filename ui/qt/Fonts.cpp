#include "ui/qt/Fonts.h"

#include <QFont>
#include <QWidget>
#include <cmath>

namespace quillmere::ui::qt {

void InstallFontSubstitutes() {
    // Substitutes are only consulted when the family itself is not installed.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

int PixelsAt96Dpi(double pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

namespace {

void PinFont(QWidget& widget) {
    if (!widget.testAttribute(Qt::WA_SetFont))
        return;
    QFont font = widget.font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(PixelsAt96Dpi(font.pointSizeF()));
    widget.setFont(font);
}

} // namespace

void PinFontsToPixels(QWidget& root) {
    // Parents come before their children here, so a child without a font of its own inherits the
    // pinned size of its parent.
    PinFont(root);
    for (QWidget* child : root.findChildren<QWidget*>())
        PinFont(*child);
}

} // namespace quillmere::ui::qt
