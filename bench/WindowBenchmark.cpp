// The window's speed where a user feels it. Three measurements, each its own command:
//
//   quillmere-window-benchmark FOLDER      (FOLDER holds a UT2004.ini)
//       Time from a click on the main window's button to Memo1 showing the entries: the
//       conversion, turning the entries into text, handing it to the box and painting it once.
//       Prints the best of five runs in seconds, the number of lines in Memo1 and the best run's
//       CPU time in seconds (on a busy machine the truer figure).
//   quillmere-window-benchmark --long-line [MIB]
//       The same for one favourite whose host is MIB MiB long (5 unless given), then the
//       process's CPU time over two seconds of the event loop with the focus in Memo1, when
//       nothing happens but the caret blinking, then the time the About window takes to come up
//       over it. Prints the click's seconds, the idle CPU use in per cent, the click's CPU
//       seconds and the About window's seconds.
//   quillmere-window-benchmark --launch [RUNS]
//       Launch to mapped: a fresh process showing the main window, against one showing a bare Qt
//       window of the same controls in the same places, taking turns RUNS times (11 unless
//       given), each timed from the start of the process until its window is exposed. Prints the
//       medians in seconds and their ratio.
//
// The first two run on the offscreen platform; --launch on the platform of the session
// (QT_QPA_PLATFORM, or xcb under X), offscreen without a display.

#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Window {
    QLineEdit* field;
    QPushButton* button;
    QPlainTextEdit* memo;
};

Window Controls(quillmere::ui::qt::TForm1& form) {
    return {form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1")),
            form.findChild<QPushButton*>(QStringLiteral("Button1")),
            form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))};
}

struct Timing {
    double wall = 1e9;
    double cpu = 1e9; // the process's, less disturbed by a busy machine
};

// The best of `runs` clicks, from the click until Memo1 has painted the entries.
Timing BestClick(const Window& window, int runs) {
    Timing best;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = CpuSeconds();
        window.button->click();
        window.memo->viewport()->repaint();
        QApplication::processEvents();
        best.wall = std::min(best.wall, Seconds(timer));
        best.cpu = std::min(best.cpu, CpuSeconds() - cpu);
    }
    return best;
}

int ClickToShown(const char* folder) {
    quillmere::ui::qt::TForm1 form;
    form.show();
    QApplication::processEvents();
    const Window window = Controls(form);
    if (!window.field || !window.button || !window.memo)
        return 1;
    window.field->setText(QString::fromLocal8Bit(folder));
    const Timing best = BestClick(window, 5);
    std::printf("%.3f %d %.3f\n", best.wall, window.memo->blockCount() - 1, best.cpu);
    return 0;
}

int LongLine(int mebibytes) {
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("UT2004.ini")));
    if (!folder.isValid() || !ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("Favorites=(ServerID=0,IP=\"");
    ini.write(QByteArray(qsizetype{mebibytes} * 1024 * 1024, 'h'));
    ini.write("\",Port=7777,QueryPort=7778,ServerName=\"S\")\r\n");
    ini.close();

    quillmere::ui::qt::TForm1 form;
    form.show();
    QApplication::processEvents();
    const Window window = Controls(form);
    if (!window.field || !window.button || !window.memo)
        return 1;
    window.field->setText(folder.path());
    const Timing click = BestClick(window, 1);

    // Idle with the focus in the box, the caret blinking.
    window.memo->setFocus();
    QApplication::processEvents();
    QElapsedTimer idle;
    idle.start();
    const double cpuBefore = CpuSeconds();
    QTimer::singleShot(2000, &form, [] { QApplication::quit(); });
    QApplication::exec();
    const double busy = (CpuSeconds() - cpuBefore) / Seconds(idle) * 100.0;

    // The About window over it, from the click on "?" until both windows have painted.
    double about = -1;
    QElapsedTimer aboutTimer;
    QTimer::singleShot(0, &form, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            form.repaint();
            modal->repaint();
            about = Seconds(aboutTimer);
            modal->close();
        }
    });
    aboutTimer.start();
    form.findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    std::printf("%.3f %.1f %.3f %.4f\n", click.wall, busy, click.cpu, about);
    return 0;
}

// The bare window: the main window's controls in their places, nothing else.
std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(377, 359);
    window->setWindowTitle(QStringLiteral("Quillmere"));
    const auto place = [&](QWidget* control, int x, int y, int w, int h) {
        control->setGeometry(x, y, w, h);
    };
    for (int row = 0; row < 3; ++row) {
        place(new QLabel(window.get()), 8, 16 + 40 * row, 32, 32);
        place(new QLabel(QStringLiteral("Путь к файлу :"), window.get()), 48, 14 + 40 * row, 289,
              11);
        place(new QLineEdit(window.get()), 48, 28 + 40 * row, 289, 21);
        place(new QPushButton(QStringLiteral("..."), window.get()), 344, 32 + 40 * row, 25, 17);
    }
    place(new QPlainTextEdit(window.get()), 8, 136, 361, 153);
    place(new QPushButton(QStringLiteral("Получить список серверов"), window.get()), 8, 296, 361,
          25);
    auto* panel = new QFrame(window.get());
    place(panel, 8, 328, 361, 25);
    place(new QLabel(QStringLiteral("Полученный список серверов"), panel), 8, 5, 345, 17);
    place(new QPushButton(QStringLiteral("?"), window.get()), 344, 5, 25, 17);
    return window;
}

// In the launched process: shows the window, says so once it is exposed, and ends.
int LaunchChild(bool ours) {
    std::unique_ptr<QWidget> window;
    if (ours) {
        quillmere::ui::qt::PrepareApplication();
        window = std::make_unique<quillmere::ui::qt::TForm1>();
    } else {
        window = BareWindow();
    }
    window->show();
    QWindow* handle = window->windowHandle();
    while (handle == nullptr || !handle->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handle = window->windowHandle();
    }
    std::fputs("mapped\n", stdout);
    std::fflush(stdout);
    std::_Exit(0); // the teardown is no part of the launch
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int LaunchComparison(const char* self, int runs) {
    std::vector<double> ours;
    std::vector<double> bare;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool isOurs = run % 2 == 0;
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(QFile::decodeName(self),
                    {QStringLiteral("--launch-child"),
                     isOurs ? QStringLiteral("ours") : QStringLiteral("bare")});
        if (!child.waitForReadyRead(30000) || !child.readAll().startsWith("mapped")) {
            std::fprintf(stderr, "The launched window did not report being mapped\n");
            return 1;
        }
        (isOurs ? ours : bare).push_back(Seconds(timer));
        child.waitForFinished();
    }
    const double medianOurs = Median(ours);
    const double medianBare = Median(bare);
    std::printf("main window %.3f s, bare window %.3f s, ratio %.2f (median of %d each)\n",
                medianOurs, medianBare, medianOurs / medianBare, runs);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool launch = argc >= 2 && std::strncmp(argv[1], "--launch", 8) == 0;
    if (!launch || qEnvironmentVariableIsEmpty("DISPLAY"))
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    if (launch && argc == 3 && std::strcmp(argv[1], "--launch-child") == 0) {
        QApplication app(argc, argv);
        return LaunchChild(std::strcmp(argv[2], "ours") == 0);
    }
    if (launch && argc <= 3 && std::strcmp(argv[1], "--launch") == 0) {
        QCoreApplication app(argc, argv);
        return LaunchComparison(argv[0], argc == 3 ? std::atoi(argv[2]) : 11);
    }

    QApplication app(argc, argv);
    quillmere::ui::qt::PrepareApplication();
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "--long-line") == 0)
        return LongLine(argc == 3 ? std::atoi(argv[2]) : 5);
    if (argc == 2 && argv[1][0] != '-')
        return ClickToShown(argv[1]);
    std::fprintf(stderr, "usage: quillmere-window-benchmark FOLDER | --long-line [MIB] | "
                         "--launch [RUNS]\n");
    return 2;
}
