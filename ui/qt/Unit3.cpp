/*
 * Asks for consent to a merge and returns the answer as a bool. The form is built and its two
 * buttons wired once; each Ask puts in new texts, centres the window and blocks in exec until it
 * closes.
 */
#include "ui/qt/Unit3.h"

#include "ui/qt/Application.h"
#include "ui/qt/Fonts.h"
#include "ui_Unit3.h"

namespace quillmere::ui::qt {

TConfirmMerge::TConfirmMerge(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TConfirmMerge>()) {
    ui_->setupUi(this);
    PinFontsToPixels(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TConfirmMerge::~TConfirmMerge() = default;

bool TConfirmMerge::Ask(const QString& summary, const QString& lines) {
    // What the merge found is known only now; the layout holds no text for them.
    ui_->Label1->setText(summary);
    ui_->Memo1->setPlainText(lines);
    CentreOnWorkArea(*this);
    // A hidden window remembers its focus, so a second Ask could otherwise open on Button2.
    ui_->Button1->setFocus(Qt::OtherFocusReason);
    return exec() == QDialog::Accepted;
}

} // namespace quillmere::ui::qt
