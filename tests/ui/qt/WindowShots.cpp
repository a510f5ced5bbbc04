// Pictures of the windows for a person to look at: the main window empty, with entries and with
// some of them selected by the keyboard, the About window, the error box, the context menu and the
// picker, each of the last four also as the whole screen with the window manager's frames, and
// the merge into torvix.ini (its picker and its confirmation of a player's list). Used
// by scripts/screenshot.sh under a virtual X server; not a test.
// Usage: quillmere-window-shots <folder> [--dark]
//   --dark  Fusion with a dark palette, as a desktop in a dark theme gives it.

#include "tests/conversion/TempFolder.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/common/TorvixMerge.h"
#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit3.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace quillmere;

namespace {

bool SavePixmap(const QPixmap& pixmap, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "Could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("Saved %s\n", qPrintable(path));
    return true;
}

bool Save(QWidget& window, const QString& folder, const char* name) {
    return SavePixmap(window.grab(), folder, name);
}

// The whole screen, frames and title bars included, once the window manager has drawn them.
bool SaveScreen(const QString& folder, const char* name) {
    QTest::qWait(400);
    return SavePixmap(QGuiApplication::primaryScreen()->grabWindow(0), folder, name);
}

// A player's torvix.ini and the entries of a run over that player's three games, as the
// confirmation meets them: some new, some already in the file, one repeated (UT2004.ini keeps
// its list in two sections) and one left out, a Q3 server written without its port.
const QByteArray kPlayersTorvixIni = "[Main]\r\nWindow=1\r\n\r\n[Address]\r\n"
                                     "85.236.100.23:7778,u4=1,,,,\r\n"
                                     "194.109.69.76:7778,ut=1,,,,\r\n"
                                     "95.31.22.10:27960,q3=1,,,,\r\n"
                                     "\r\n[Filters]\r\nHide=0\r\n";
const std::vector<std::string> kPlayersEntries{
    "85.236.100.23:7778,u4=1,,,,", "85.236.100.23:7788,u4=1,,,,",
    "46.4.81.241:7778,u4=1,,,,",   "ut2004.clanserver.de:7778,u4=1,,,,",
    "193.33.176.70:7778,u4=1,,,,", "46.4.81.241:7778,u4=1,,,,",
    "194.109.69.76:7778,ut=1,,,,", "unreal.hu:7778,ut=1,,,,",
    "95.31.22.10:27960,q3=1,,,,",  "q3.playground.ru:27961,q3=1,,,,",
    "quake.ogo.ru,q3=1,,,,",
};

QPalette DarkPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x24, 0x24, 0x24);
    const QColor text(0xee, 0xee, 0xee);
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return palette;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--dark") != 0)) {
        std::fprintf(stderr, "Usage: quillmere-window-shots <folder> [--dark]\n");
        return 2;
    }
    // The pickers look into a home folder of their own with two of the games in it.
    QTemporaryDir games;
    QTemporaryDir home;
    if (!games.isValid() || !home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("WINEPREFIX");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // UT2004 natively and in a second Steam library, UT99 in Steam, Q3 natively with a mod.
    const QString steam = QStringLiteral(".local/share/Steam/steamapps");
    const auto write = [&home](const QString& path, const QByteArray& text) {
        QDir(home.path()).mkpath(QFileInfo(path).path());
        QFile file(QDir(home.path()).filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    if (!write(QStringLiteral(".ut2004/System/UT2004.ini"), "[Engine.GameEngine]\n") ||
        !write(QStringLiteral(".q3a/baseq3/q3config.cfg"), "seta name \"player\"\n") ||
        !write(QStringLiteral(".q3a/osp/q3config.cfg"), "seta name \"player\"\n") ||
        !write(steam + QStringLiteral("/common/Unreal Tournament/System/UnrealTournament.ini"),
               "[Engine.GameEngine]\n") ||
        !write(QStringLiteral("SteamLibrary/steamapps/common/Unreal Tournament 2004/System/"
                              "UT2004.ini"),
               "[Engine.GameEngine]\n") ||
        !write(steam + QStringLiteral("/libraryfolders.vdf"),
               "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                   QFile::encodeName(home.filePath(QStringLiteral("SteamLibrary"))) +
                   "\"\n\t}\n}\n"))
        return 1;

    ui::qt::PrepareApplication();
    if (argc == 3) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out))
        return 1;

    const QString ut2004 = games.filePath(QStringLiteral("UT2004/System"));
    const QString ut99 = games.filePath(QStringLiteral("UnrealTournament/System"));
    const QString q3 = games.filePath(QStringLiteral("baseq3/q3config.cfg"));
    QByteArray ini = "[XInterface.ExtendedConsole]\n";
    for (int i = 1; i <= 12; ++i)
        ini += "Favorites=(ServerID=0,IP=\"192.168.0." + QByteArray::number(i) +
               "\",Port=7777,QueryPort=7778,ServerName=\"S\")\n";
    testing::WriteFile(ut2004, QStringLiteral("UT2004.ini"), ini);
    testing::WriteFile(ut99, QStringLiteral("UnrealTournament.ini"),
                       "[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=1\n"
                       "Favorites[0]=Alpha\\10.0.0.7\\7778\\False\n");
    testing::WriteFile(games.path(), QStringLiteral("baseq3/q3config.cfg"),
                       "seta server1 \"10.0.0.8:27960\"\n");

    ui::qt::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    bool saved = Save(form, out, "main.png");

    const auto field = [&](const char* name) {
        return form.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const auto button = [&](const char* name) {
        return form.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    field("LabeledEdit1")->setText(QDir::toNativeSeparators(ut2004 + QLatin1Char('/')));
    field("LabeledEdit2")->setText(QDir::toNativeSeparators(ut99 + QLatin1Char('/')));
    field("LabeledEdit3")->setText(QDir::toNativeSeparators(q3));
    button("Button1")->click();
    saved = Save(form, out, "entries.png") && saved;

    if (auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            std::fprintf(stderr, "The window did not become active: no focus in the picture\n");
        field("LabeledEdit2")->setFocus();
        QTest::keyClick(field("LabeledEdit2"), Qt::Key_Tab);
        // Selected by the keyboard as a user would: down a line, along to its middle, then with
        // Shift two lines further.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Down);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(memo, Qt::Key_Right);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QApplication::processEvents();
        saved = Save(form, out, "selection.png") && saved;

        // Shift+F10 opens the menu at the caret.
        QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            saved = SaveScreen(out, "menu-screen.png") && saved;
            menu->close();
        }
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    }

    {
        testing::ModalWatcher watcher([&](QWidget& about) {
            saved = Save(about, out, "about.png") && saved;
            saved = SaveScreen(out, "about-screen.png") && saved;
        });
        button("Button5")->click();
    }
    {
        testing::ModalWatcher watcher(
            [&](QWidget&) { saved = SaveScreen(out, "picker-screen.png") && saved; });
        button("Button2")->click();
    }
    {
        const testing::ExclusiveLock lock(QFile::encodeName(q3).toStdString());
        testing::ModalWatcher watcher([&](QWidget& box) {
            saved = Save(box, out, "error.png") && saved;
            saved = SaveScreen(out, "error-screen.png") && saved;
        });
        button("Button1")->click();
        saved = Save(form, out, "after-error.png") && saved;
    }

    // Into torvix.ini: a run, Ctrl+S and its picker, and the confirmation.
    const QString torvix =
        testing::WriteFile(games.path(), QStringLiteral("Torvix/torvix.ini"), kPlayersTorvixIni);
    button("Button1")->click();
    field("LabeledEdit1")->setFocus();
    {
        testing::ModalWatcher picker(
            [&](QWidget&) { saved = SaveScreen(out, "torvix-picker-screen.png") && saved; });
        QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    }
    if (auto* confirm = form.findChild<ui::qt::TConfirmMerge*>()) {
        const ui::common::TorvixMerge merge(QFile::encodeName(torvix).toStdString(),
                                            kPlayersEntries);
        testing::ModalWatcher watcher([&](QWidget& window) {
            saved = Save(window, out, "confirm.png") && saved;
            saved = SaveScreen(out, "confirm-screen.png") && saved;
        });
        confirm->Ask(QString::fromStdU16String(ui::common::ConfirmationSummary(merge)),
                     QString::fromStdU16String(ui::common::ConfirmationLines(merge, u"\n")));
    }

    // A field that gives no file: the balloon at it.
    field("LabeledEdit1")->setText(QDir::toNativeSeparators(games.path()));
    button("Button1")->click();
    QTest::qWait(300);
    saved = SaveScreen(out, "balloon-screen.png") && saved;
    return saved ? 0 : 1;
}
