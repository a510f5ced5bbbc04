#include "ui/qt/Memo.h"

#include "ui/qt/PathText.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace quillmere::ui::qt {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    // A text set in any other way has no cut lines.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { cuts_.clear(); });
}

void Memo::ShowText(const QString& text, std::vector<CutLine> cuts) {
    cuts_.clear();
    setPlainText(text);
    cuts_ = std::move(cuts);
}

QString Memo::WholeText(qsizetype from, qsizetype to) const {
    // The box's own characters, its line breaks as line feeds. Entries hold no CR or LF (the line
    // reader drops them), so a position of the box is the same position in the text it was given.
    const auto shown = [this](qsizetype start, qsizetype end) {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    };
    QString text;
    qsizetype at = from;
    for (const CutLine& cut : cuts_) {
        const qsizetype markEnd = cut.at + cut.markLength;
        if (markEnd <= from)
            continue;
        if (cut.at >= to)
            break;
        if (at < cut.at)
            text += shown(at, cut.at);
        text += cut.rest;
        at = markEnd;
    }
    if (at < to)
        text += shown(at, to);
    return text;
}

QMimeData* Memo::createMimeDataFromSelection() const {
    // Plain text only: Qt's own data would also offer the selection as HTML and Markdown, which it
    // writes out character by character (minutes for a few MiB) and where a no-break space
    // becomes a plain one.
    const QTextCursor cursor = textCursor();
    auto* mime = new QMimeData;
    mime->setText(WholeText(cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
}

void Memo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QUrl Memo::DraggedFile(const QMimeData* mime) const {
    if (!acceptFileDrops_ || mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url : QUrl();
}

void Memo::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void Memo::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedFile(event->mimeData()).isEmpty()) {
        QPlainTextEdit::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void Memo::dropEvent(QDropEvent* event) {
    const QUrl file = DraggedFile(event->mimeData());
    if (file.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(FieldTextOfUrl(file));
}

std::optional<CutLine> CutLongLine(QString& text, qsizetype lineStart) {
    if (text.size() - lineStart <= Memo::kLongestShownLine)
        return std::nullopt;
    qsizetype at = lineStart + Memo::kLongestShownLine;
    // Never between the two halves of a surrogate pair.
    if (text.at(at).isLowSurrogate())
        --at;
    CutLine cut;
    cut.at = at;
    cut.rest = text.sliced(at);
    text.truncate(at);
    qsizetype characters = 0;
    for (const QChar unit : cut.rest)
        characters += unit.isLowSurrogate() ? 0 : 1;
    const QString mark =
        QStringLiteral("… (ещё %1 симв.)").arg(QLocale(QLocale::Russian).toString(characters));
    cut.markLength = mark.size();
    text += mark;
    return cut;
}

} // namespace quillmere::ui::qt
