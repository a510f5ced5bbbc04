#include "ui/qt/LabeledEdit.h"

#include "ui/qt/PathText.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace quillmere::ui::qt {

namespace {

constexpr int kLabelSpacing = 3;

// The field text of the local path a drag carries when it carries exactly one local file or
// folder, else empty.
QString DroppedLocalPath(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    return FieldTextOfUrl(urls.front());
}

} // namespace

LabeledEdit::LabeledEdit(QWidget* parent) : QLineEdit(parent), label_(new QLabel(parent)) {
    label_->setBuddy(this);
    // The caption keeps its place when its font changes from outside, as a dpi fix-up does.
    label_->installEventFilter(this);
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& name) { label_->setObjectName(name + QStringLiteral("Label")); });
}

// The caption belongs to the edit even though the parent holds it.
LabeledEdit::~LabeledEdit() {
    if (label_ != nullptr) {
        label_->removeEventFilter(this);
        delete label_;
    }
}

QString LabeledEdit::labelText() const {
    return label_->text();
}

void LabeledEdit::setLabelText(const QString& text) {
    label_->setText(text);
    PlaceLabel();
}

QFont LabeledEdit::labelFont() const {
    return label_->font();
}

void LabeledEdit::setLabelFont(const QFont& font) {
    label_->setFont(font);
    PlaceLabel();
}

void LabeledEdit::PlaceLabel() {
    label_->adjustSize();
    label_->move(x(), y() - label_->height() - kLabelSpacing);
}

bool LabeledEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        PlaceLabel();
        break;
    case QEvent::ShowToParent:
        if (label_->parentWidget() != nullptr)
            label_->show();
        break;
    case QEvent::HideToParent:
        label_->hide();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a caption being destroyed still sends events, and is no QLabel any more.
    if (event->type() == QEvent::FontChange && watched == label_)
        PlaceLabel();
    return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        label_->setParent(parentWidget());
        label_->setVisible(isVisibleTo(parentWidget()));
        PlaceLabel();
    } else if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    }
    QLineEdit::changeEvent(event);
}

void LabeledEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedLocalPath(event->mimeData()).isEmpty())
        QLineEdit::dragEnterEvent(event);
    else
        event->acceptProposedAction();
}

void LabeledEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedLocalPath(event->mimeData()).isEmpty())
        QLineEdit::dragMoveEvent(event);
    else
        event->acceptProposedAction();
}

void LabeledEdit::dropEvent(QDropEvent* event) {
    const QString path = DroppedLocalPath(event->mimeData());
    if (path.isEmpty()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit pathDropped(path);
}

} // namespace quillmere::ui::qt
