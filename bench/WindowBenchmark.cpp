// Time from a click on the main window's button to Memo1 showing the entries, on the offscreen
// platform: the conversion, turning the entries into text, handing it to the box and painting it
// once.
//
//   quillmere-window-benchmark FOLDER     (FOLDER holds a UT2004.ini)
//
// Prints the best of five runs in seconds and the number of lines in Memo1.

#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillmere-window-benchmark FOLDER\n");
        return 2;
    }
    quillmere::ui::PrepareApplication();
    quillmere::ui::TForm1 form;
    form.show();
    QApplication::processEvents();

    auto* field = form.findChild<QLineEdit*>("LabeledEdit1");
    auto* button = form.findChild<QPushButton*>("Button1");
    auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
    if (!field || !button || !memo)
        return 1;
    field->setText(QString::fromLocal8Bit(argv[1]));

    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        button->click();
        memo->viewport()->repaint();
        QApplication::processEvents();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::printf("%.3f %lld\n", best, static_cast<long long>(memo->blockCount()));
    return 0;
}
