#include "ui/qt/Application.h"

#include "ui/qt/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

namespace quillmere::ui::qt {

void PrepareApplication() {
    // The name, and no display name: Qt appends a display name to the title of every window that
    // does not already end in it, so that the About window would read "О программе... —
    // Quillmere", cut short in its narrow title bar. The display name falls back to this name.
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    // Lets Wayland and X11 desktops match the windows to quillmere.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillmere.png")));
    InstallFontSubstitutes();
    LoadQtTranslations(QLocale::system());
    KeepNoSettings();
}

void KeepNoSettings() {
    // The program keeps no settings, so Qt keeps none for it either: its file dialog would save
    // its history, sidebar and view into ~/.config/QtProject.conf when it is destroyed. The user's
    // settings files of every format go to a folder that cannot exist (a folder below a device
    // file), where Qt gives up before it creates anything; reading them finds nothing, so every
    // dialog starts afresh. The system-wide files stay readable.
    const QString nowhere = QStringLiteral("/dev/null/quillmere-keeps-no-settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

void LoadQtTranslations(const QLocale& locale) {
    static QPointer<QTranslator> installed;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        installed = translator;
    } else {
        delete translator;
    }
}

namespace {

// Places a window whose frame (title bar and borders included) has frameSize so that the frame
// lies in the centre of its screen's work area. move() places the frame's corner.
void PlaceFrame(QWidget& window, const QSize& frameSize) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    QRect placed(QPoint(), frameSize);
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

// Before a window is first shown, only its client area's size is known: placed by that alone,
// the window sits half a title bar below the centre. Once the window manager has framed the
// window, this places it again by its frame, once, and then leaves it to the user.
class FrameCentring final : public QObject {
  public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool placedOrShown = event->type() == QEvent::Move || event->type() == QEvent::Show;
        if (watched == &window_ && placedOrShown && window_.isVisible()) {
            const QSize frame = window_.frameGeometry().size();
            if (frame != window_.size()) {
                window_.removeEventFilter(this);
                deleteLater();
                PlaceFrame(window_, frame);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
};

} // namespace

void CentreOnWorkArea(QWidget& window) {
    PlaceFrame(window, window.size());
    new FrameCentring(window);
}

} // namespace quillmere::ui::qt
