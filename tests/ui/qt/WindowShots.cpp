// Pictures of the windows for a person to look at: the main window empty, with entries and with
// some of them selected, the About window and the error box. Used by scripts/screenshot.sh under a
// virtual X server; not a test. Usage: quillmere-window-shots <folder>

#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace quillmere;

namespace {

bool Save(QWidget& window, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "Could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("Saved %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::PrepareApplication();
    if (argc != 2) {
        std::fprintf(stderr, "Usage: quillmere-window-shots <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir games;
    if (!QDir().mkpath(out) || !games.isValid())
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

    ui::TForm1 form;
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

    // Part of the list selected, from the middle of one line to the middle of another, with the
    // focus brought into the box by Tab.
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
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    }

    {
        testing::ModalWatcher watcher(
            [&](QWidget& about) { saved = Save(about, out, "about.png") && saved; });
        button("Button5")->click();
    }
    {
        testing::FileLock lock(q3);
        testing::ModalWatcher watcher(
            [&](QWidget& box) { saved = Save(box, out, "error.png") && saved; });
        button("Button1")->click();
        saved = Save(form, out, "after-error.png") && saved;
    }
    return saved ? 0 : 1;
}
