#include "ui/qt/Unit3.h"

#include "ui/common/WindowDescription.h"
#include "ui/qt/Application.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillmere::ui::qt {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontOf(const common::FontDescription& description) {
    QFont font{FromUtf8(description.family)};
    font.setPixelSize(description.pixels);
    return font;
}

// Places a control of the description and gives it its name, font and text.
template <typename Control> Control* Make(QWidget& window, std::string_view name) {
    const common::WindowDescription& description = common::ConfirmMergeDescription();
    const common::ControlDescription* control = common::FindControl(description, name);
    auto* made = new Control(&window);
    made->setObjectName(FromUtf8(name));
    const common::Bounds at = common::WindowBounds(description, *control);
    made->setGeometry(at.left, at.top, at.width, at.height);
    made->setFont(FontOf(control->font));
    if constexpr (!std::is_same_v<Control, QPlainTextEdit>)
        made->setText(FromUtf8(control->text));
    return made;
}

} // namespace

TConfirmMerge::TConfirmMerge(QWidget* parent)
    : QDialog(parent), Label1_(Make<QLabel>(*this, "Label1")),
      Memo1_(Make<QPlainTextEdit>(*this, "Memo1")), Button1_(Make<QPushButton>(*this, "Button1")),
      Button2_(Make<QPushButton>(*this, "Button2")) {
    const common::WindowDescription& description = common::ConfirmMergeDescription();
    setObjectName(FromUtf8(description.name));
    setWindowTitle(FromUtf8(description.caption));
    setFont(FontOf(description.font));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(description.clientWidth, description.clientHeight);

    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Memo1_->setReadOnly(true);
    Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1_->setFrameShadow(QFrame::Sunken);
    Button1_->setDefault(true);
    Button1_->setAutoDefault(true);
    Button2_->setAutoDefault(true);
    // The tab order of the description: the buttons first, then the list.
    setTabOrder(Button1_, Button2_);
    setTabOrder(Button2_, Memo1_);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TConfirmMerge::Ask(const QString& summary, const QString& lines) {
    Label1_->setText(summary);
    Memo1_->setPlainText(lines);
    CentreOnWorkArea(*this);
    Button1_->setFocus(Qt::OtherFocusReason);
    return exec() == QDialog::Accepted;
}

} // namespace quillmere::ui::qt
