#include "ui/qt/Application.h"

#include "ui/qt/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

namespace quillmere::ui {

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("quillmere"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    // Lets Wayland and X11 desktops match the windows to quillmere.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillmere.png")));
    InstallFontSubstitutes();
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    QRect placed(QPoint(), window.size());
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

} // namespace quillmere::ui
