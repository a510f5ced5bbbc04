/*
 * Answers screen readers' questions about a MemoView by passing each one to the view's public
 * members. It stores no text, selection or caret of its own, so every answer reflects the view at
 * that moment. Create makes the object for Qt, and interface_cast then opens the text interface
 * whose offsets count from the start of the whole text. Points and rectangles are exchanged in
 * screen coordinates and converted to the viewport's here.
 */
#include "ui/qt/MemoViewAccessible.h"

#include "ui/qt/MemoView.h"

#include <QFontMetricsF>
#include <algorithm>
#include <climits>

namespace quillmere::ui {

namespace {

// The interface counts in int; a text beyond that is cut off for screen readers only.
int ToInt(qsizetype value) {
    // A position of 3000000000 is reported as 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(std::min<qsizetype>(value, INT_MAX));
}

} // namespace

MemoViewAccessible::MemoViewAccessible(MemoView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* MemoViewAccessible::Create(const QString& className, QObject* object) {
    auto* view = qobject_cast<MemoView*>(object);
    // The cast also succeeds for subclasses, and Qt asks again with each base class's name, so
    // only the question under MemoView's own name is answered.
    if (view == nullptr || className != QLatin1String(MemoView::staticMetaObject.className()))
        return nullptr;
    return new MemoViewAccessible(view);
}

QAccessible::State MemoViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The role is EditableText, so the state has to say that typing is not possible.
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString MemoViewAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return View().toPlainText();
    return QAccessibleWidget::text(kind);
}

void* MemoViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is a second base class at its own address; a void* made from plain `this`
    // would point at the wrong base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void MemoViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && View().hasSelection()) {
        *startOffset = ToInt(View().selectionStart());
        *endOffset = ToInt(View().selectionEnd());
    }
}

int MemoViewAccessible::selectionCount() const {
    return View().hasSelection() ? 1 : 0;
}

void MemoViewAccessible::addSelection(int startOffset, int endOffset) {
    // One selection at most: a new one replaces it.
    View().setSelection(startOffset, endOffset);
}

void MemoViewAccessible::removeSelection(int selectionIndex) {
    // Collapsing the selection onto its moving end leaves the caret where it was.
    if (selectionIndex == 0)
        View().setSelection(View().cursorPosition(), View().cursorPosition());
}

void MemoViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        View().setSelection(startOffset, endOffset);
}

int MemoViewAccessible::cursorPosition() const {
    return ToInt(View().cursorPosition());
}

void MemoViewAccessible::setCursorPosition(int position) {
    View().setSelection(position, position);
}

QString MemoViewAccessible::text(int startOffset, int endOffset) const {
    // The end is exclusive: 2 to 5 gives the characters at 2, 3 and 4. mid() cuts an end beyond
    // the text.
    if (startOffset < 0 || endOffset < startOffset)
        return {};
    return View().toPlainText().mid(startOffset, endOffset - startOffset);
}

int MemoViewAccessible::characterCount() const {
    return ToInt(View().toPlainText().size());
}

QRect MemoViewAccessible::characterRect(int offset) const {
    const MemoView& view = View();
    if (offset < 0 || offset >= view.toPlainText().size())
        return {};
    const qsizetype line = view.lineOf(offset);
    const QString text = view.lineText(line);
    const qsizetype column = offset - view.lineStart(line);
    const QFontMetricsF metrics(view.font());
    const QRectF lineRect = view.lineRect(line);
    const qreal x = lineRect.left() + metrics.horizontalAdvance(text.left(column));
    // A line break is as wide as a space.
    const qreal width = column < text.size() ? metrics.horizontalAdvance(text.mid(column, 1))
                                             : metrics.horizontalAdvance(QLatin1Char(' '));
    const QRect local = QRectF(x, lineRect.top(), width, lineRect.height()).toAlignedRect();
    return QRect(view.viewport()->mapToGlobal(local.topLeft()), local.size());
}

int MemoViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = View().viewport()->mapFromGlobal(point);
    // positionAt gives the nearest position even for a point outside, so such points are turned
    // away first.
    if (!View().viewport()->rect().contains(local))
        return -1;
    return ToInt(View().positionAt(local));
}

void MemoViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The start comes last so that it ends up in view when the range is larger than the viewport.
    View().ensureVisible(endIndex);
    View().ensureVisible(startIndex);
}

QString MemoViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and colour throughout: no attributes to tell.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

MemoView& MemoViewAccessible::View() const {
    // The constructor accepts nothing but a MemoView, which makes the downcast valid.
    return *static_cast<MemoView*>(widget());
}

} // namespace quillmere::ui
