/*
 * Starts the Qt program; Form1, declared after app, is destroyed before it.
 */
#include "ui/qt/Application.h"
#include "ui/qt/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quillmere::ui::qt::PrepareApplication();

    quillmere::ui::qt::TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
