// The window keeps no settings and writes no file: a session that uses every part of it (the three
// pickers, picked and cancelled, About, a run) leaves the home folder as it found it, down to the
// last file, once the program has closed. Qt's own file dialog would save its history, sidebar
// and view into ~/.config/QtProject.conf.

#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

using quillmere::testing::ModalWatcher;
using quillmere::testing::WriteFile;

namespace {

// Every file and folder under root, with its size, so that an added, removed or rewritten entry
// shows.
QStringList Tree(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QDir(root).relativeFilePath(info.filePath()) +
                       (info.isDir() ? QStringLiteral("/")
                                     : QStringLiteral(" %1").arg(info.size()));
    }
    entries.sort();
    return entries;
}

void Press(QWidget& form, const char* button) {
    auto* pushButton = form.findChild<QPushButton*>(QString::fromLatin1(button));
    if (pushButton != nullptr)
        QTest::mouseClick(pushButton, Qt::LeftButton);
}

// One user's session; the window is closed at the end. Gives whether each modal window came up.
bool UseEverything(const QString& games) {
    if (WriteFile(games, QStringLiteral("UT2004.ini"), "Favorites=(IP=\"10.0.0.5\",QueryPort=1)\n")
            .isEmpty())
        return false;
    auto form = std::make_unique<quillmere::ui::qt::TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return false;
    bool allMet = true;
    for (const char* button : {"Button2", "Button3", "Button4"}) {
        for (const bool pick : {true, false}) {
            ModalWatcher watcher([&](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                if (dialog == nullptr || !pick)
                    return; // left open: cancelled
                // Walks into a folder first, so that the dialog has a history to keep.
                dialog->setDirectory(games);
                dialog->selectFile(QDir(games).filePath(QStringLiteral("UT2004.ini")));
                static_cast<QDialog*>(dialog)->accept();
            });
            Press(*form, button);
            allMet = allMet && watcher.Met();
        }
    }
    ModalWatcher about([](QWidget&) {});
    Press(*form, "Button5");
    allMet = allMet && about.Met();
    Press(*form, "Button1");
    form->close();
    form.reset();
    QApplication::processEvents();
    return allMet;
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return EXIT_FAILURE;
    // A home folder of its own, and no XDG folders that would lead elsewhere.
    const QString home = scratch.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);

    QStringList before;
    bool allMet = false;
    {
        QApplication app(argc, argv);
        quillmere::ui::qt::PrepareApplication();
        before = Tree(home);
        allMet = UseEverything(scratch.filePath(QStringLiteral("games")));
    } // the program has closed: Qt has written whatever it keeps

    const QStringList after = Tree(home);
    int failures = 0;
    if (!allMet) {
        std::fprintf(stderr, "FAIL: a picker or the About window did not come up\n");
        ++failures;
    }
    for (const QString& entry : after) {
        if (!before.contains(entry)) {
            std::fprintf(stderr, "FAIL: left in the home folder: %s\n", qPrintable(entry));
            ++failures;
        }
    }
    for (const QString& entry : before) {
        if (!after.contains(entry)) {
            std::fprintf(stderr, "FAIL: changed in the home folder: %s\n", qPrintable(entry));
            ++failures;
        }
    }
    std::printf("%s: the home folder holds %lld entries after the session\n",
                failures == 0 ? "PASS" : "FAIL", static_cast<long long>(after.size()));
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
