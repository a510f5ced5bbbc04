/*
 * Fills the About window once, in its constructor: the designer form's labels keep their own text
 * and get the shared about:: strings appended. After that the object only reacts to keys.
 */
#include "ui/qt/Unit2.h"

#include "ui/common/AboutDetails.h"
#include "ui/qt/Application.h"
#include "ui/qt/Fonts.h"
#include "ui_Unit2.h"

#include <QKeyEvent>

namespace quillmere::ui::qt {

TAbout::TAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAbout>()) {
    ui_->setupUi(this);
    PinFontsToPixels(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Taken after setupUi and the font pinning; minimum and maximum size become the same.
    setFixedSize(size());

    ui_->Label1->setText(ui_->Label1->text() + QLatin1Char('\n') +
                         QString::fromUtf8(about::kCredits));
    ui_->Label2->setText(ui_->Label2->text() + QString::fromUtf8(about::kTorvixHomePage));
    // The label's size dates from setupUi, before the address was appended.
    ui_->Label2->adjustSize();
    ui_->Label3->setText(ui_->Label3->text() + QString::fromUtf8(about::kContact));

    CentreOnWorkArea(*this);
}

TAbout::~TAbout() = default;

void TAbout::keyPressEvent(QKeyEvent* event) {
    // Without a button of its own the window has no default button for Enter to press.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    // Keypad Enter carries KeypadModifier, which the mask drops; Shift+Enter keeps its modifier
    // and goes to QDialog.
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace quillmere::ui::qt
