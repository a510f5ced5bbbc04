/*
 * Shows read-only plain text one unwrapped line per row, keeping the whole text in a single string
 * with an index of where its lines start. setPlainText builds that index and estimates the widest
 * line; painting, hit testing and scrolling then look lines up in it, so a paint touches just the
 * rows in view. The vertical scroll bar counts lines and the horizontal one pixels. The selection
 * is a pair of positions in the text, the anchor and the caret; mouse and select-all changes pass
 * through setSelection, which repaints and notifies. Font metrics have to be measured before the
 * text width, and both before the scroll bar ranges.
 */
#include "ui/qt/MemoView.h"

#include "ui/qt/MemoViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quillmere::ui {

namespace {

// The room between the viewport's edges and the text, as a QPlainTextEdit's document leaves.
constexpr int kMargin = 4;
// One tick scrolls one single step on each axis, so a drag held below the viewport moves about 20
// lines a second.
constexpr int kAutoScrollMilliseconds = 50;

// Scroll bars and accessibility events take an int while positions and line numbers are qsizetype;
// a value out of range sticks at the limit instead of wrapping to a wrong sign.
int ClampToInt(qsizetype value) {
    return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX));
}

// Used by both event() and keyPressEvent(), so the keys claimed from the window's shortcuts are
// the ones that then copy.
bool IsCopy(const QKeyEvent& event) {
    // Ctrl+Insert is in QKeySequence::Copy on Windows and KDE but not on every platform theme.
    return event.matches(QKeySequence::Copy) ||
           (event.key() == Qt::Key_Insert && event.modifiers() == Qt::ControlModifier);
}

// Whether one of the four UTF-16 code units packed in `four` is '\n': a unit equal to it becomes
// zero under the exclusive or, and only a zero unit borrows into its top bit on subtracting one.
bool HasLineBreak(std::uint64_t four) {
    constexpr std::uint64_t kOnes = 0x0001'0001'0001'0001;
    constexpr std::uint64_t kTopBits = 0x8000'8000'8000'8000;
    const std::uint64_t diff = four ^ (kOnes * u'\n');
    // A '\n' leaves 0, which becomes 0xFFFF on subtraction and keeps its top bit; 'a' leaves
    // 0x006B, then 0x006A, and does not. ~diff drops units whose top bit was set beforehand. A
    // borrow out of a zero unit can also flag the unit above it, but then a line break is present
    // anyway, so the yes or no stays exact; which unit it was has to be searched for.
    return ((diff - kOnes) & ~diff & kTopBits) != 0;
}

// Looks at one UTF-16 unit, so half of a surrogate pair counts as no word character and ends the
// word.
bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

MemoView::MemoView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A function-local static, so the accessibility factory is installed once, with the first box,
    // however many are made.
    static const bool accessible = [] {
        QAccessible::installFactory(&MemoViewAccessible::Create);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    // Keeping the bar shown keeps the viewport's width independent of the number of lines.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    // The bar's unit is a line, so a single step is one line and not one pixel.
    verticalScrollBar()->setSingleStep(1);
    // Has to come before UpdateScrollBars(), which divides by the line height.
    MeasureFont();
    UpdateScrollBars();
}

MemoView::~MemoView() = default;

// Replaces the text and resets selection and scrolling. The signals come last, when index, width
// and positions all match the new text; textChanged is emitted even for an equal text,
// selectionChanged just when a selection was lost. "ab\n\nc" gives line starts 0, 3 and 4; "ab\n"
// gives one line, and an empty text none, with longestLine_ left at -1.
void MemoView::setPlainText(const QString& text) {
    const bool hadSelection = hasSelection();
    text_ = text;
    lineStarts_.clear();
    longestLine_ = -1;

    // One pass, four characters at a time: a search call per line costs more than it saves on
    // lines as short as entries, and this pass is most of what showing a long list costs.
    const QChar* characters = text_.constData();
    const qsizetype size = text_.size();
    // Below zero, so that even an empty first line becomes the longest and longestLine_ is valid
    // whenever there is a line.
    qsizetype longestLength = -1;
    const auto addLine = [&](qsizetype start, qsizetype end) {
        lineStarts_.push_back(start);
        // The line is already in the index, so its number is the count less one. Of equally long
        // lines the first is kept.
        if (end - start > longestLength) {
            longestLength = end - start;
            longestLine_ = lineCount() - 1;
        }
    };
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        // memcpy reads the four units as one integer without requiring the string's data to be
        // aligned for it.
        std::memcpy(&four, characters + i, sizeof four);
        if (!HasLineBreak(four))
            continue;
        // One block may hold several breaks: "a\n\nb" ends one line at its second unit and an
        // empty one at its third.
        for (qsizetype j = i; j < i + 4; ++j) {
            if (characters[j] == QLatin1Char('\n')) {
                addLine(start, j);
                start = j + 1;
            }
        }
    }
    // The last one to three units, which do not fill a block.
    for (; i < size; ++i) {
        if (characters[i] == QLatin1Char('\n')) {
            addLine(start, i);
            start = i + 1;
        }
    }
    // What follows the last break is a line just when it is not empty, so a final break does not
    // open another line.
    if (start < size)
        addLine(start, size);
    // Reads longestLine_ and the line index, so it has to follow the pass above.
    textWidth_ = MeasureTextWidth();
    // The old positions may lie beyond the end of the new text.
    anchor_ = position_ = 0;
    RestartCaret();

    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // Asked for explicitly: a scroll bar that already stands at 0 does not change and so triggers
    // no repaint.
    viewport()->update();
    emit textChanged();
    if (hadSelection)
        emit selectionChanged();
}

void MemoView::clear() {
    setPlainText(QString());
}

// The line without its break. A number out of range gives an empty string, which PaintCaret relies
// on for the row after a final line break.
QString MemoView::lineText(qsizetype line) const {
    if (line < 0 || line >= lineCount())
        return {};
    return text_.mid(LineStart(line), LineEnd(line) - LineStart(line));
}

QString MemoView::selectedText() const {
    return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// The anchor may lie after the position, as when dragging backwards; both are clamped to the text.
// Setting the pair already held does nothing, so mouse moves within one character cause no repaint
// or signal. The view is not scrolled here.
void MemoView::setSelection(qsizetype anchor, qsizetype position) {
    anchor = std::clamp<qsizetype>(anchor, 0, text_.size());
    position = std::clamp<qsizetype>(position, 0, text_.size());
    if (anchor == anchor_ && position == position_)
        return;
    // A caret that merely moves is no change of selection: 3,3 to 7,7 gives false, while 3,7 to
    // 5,5 gives true because a selection goes away.
    const bool rangeChanged = hasSelection() || anchor != position;
    anchor_ = anchor;
    position_ = position;
    RestartCaret();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, ClampToInt(position_));
        QAccessible::updateAccessibility(&moved);
        if (rangeChanged) {
            QAccessibleTextSelectionEvent selected(this, ClampToInt(selectionStart()),
                                                   ClampToInt(selectionEnd()));
            QAccessible::updateAccessibility(&selected);
        }
    }
    if (rangeChanged)
        emit selectionChanged();
}

void MemoView::selectAll() {
    setSelection(0, text_.size());
}

// With nothing selected the clipboard keeps what it holds.
void MemoView::copy() const {
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

// The menu is a child of the box and lives as long unless the caller arranges its deletion, as
// contextMenuEvent does. The enabled states are those at the moment of creation.
QMenu* MemoView::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    // Text after a tab is shown in the menu's shortcut column; no shortcut is registered by it,
    // the keys themselves being handled in keyPressEvent.
    const auto shortcut = [](QKeySequence::StandardKey key) {
        return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QAction* copyAction = menu->addAction(
        QStringLiteral("&Копировать") + shortcut(QKeySequence::Copy), this, [this] { copy(); });
    copyAction->setObjectName(QStringLiteral("edit-copy"));
    copyAction->setEnabled(hasSelection());
    menu->addSeparator();
    QAction* selectAllAction =
        menu->addAction(QStringLiteral("Выделить &всё") + shortcut(QKeySequence::SelectAll), this,
                        &MemoView::selectAll);
    selectAllAction->setObjectName(QStringLiteral("select-all"));
    // Disabled when everything is selected already, and for an empty text, where 0 < 0 is false.
    selectAllAction->setEnabled(selectionEnd() - selectionStart() < text_.size());
    return menu;
}

QRectF MemoView::lineRect(qsizetype line) const {
    const qreal left = kMargin - horizontalScrollBar()->value();
    const qreal top = kMargin + static_cast<qreal>((line - firstVisibleLine()) * lineHeight_);
    return {left, top, QFontMetricsF(font()).horizontalAdvance(lineText(line)),
            static_cast<qreal>(lineHeight_)};
}

qsizetype MemoView::positionAt(QPoint point) const {
    // floor, because a cast alone rounds towards zero: at y = -10 with 16-pixel lines, -14 / 16
    // has to give -1, the line above the view, so that dragging upwards reaches it.
    const qsizetype line =
        firstVisibleLine() +
        static_cast<qsizetype>(std::floor(static_cast<qreal>(point.y() - kMargin) / lineHeight_));
    if (line < 0 || lineCount() == 0)
        return 0;
    if (line >= lineCount())
        return text_.size();

    // The boundary nearest to x, found by halving: advances grow with the column.
    const QString text = lineText(line);
    const QFontMetricsF metrics(font());
    const qreal x = point.x() - (kMargin - horizontalScrollBar()->value());
    qsizetype low = 0; // the last column known to start at or before x
    qsizetype high = text.size();
    while (low < high) {
        // Rounded up so that the range shrinks each time: with low 3 and high 4, a middle of 3
        // would set low to 3 again and loop forever.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= x)
            low = middle;
        else
            high = middle - 1;
    }
    qsizetype column = low;
    // Picks the nearer edge of the character under x: between edges at 20 and 28, x = 23 stays
    // before it and x = 25 goes after it. A tie stays before.
    if (column < text.size()) {
        const qreal before = metrics.horizontalAdvance(text.left(column));
        const qreal after = metrics.horizontalAdvance(text.left(column + 1));
        if (x - before > after - x)
            ++column;
    }
    // Never between the halves of a surrogate pair.
    if (column > 0 && column < text.size() && text.at(column).isLowSurrogate())
        --column;
    // The column is at most the line's length, so a point right of the text gives the position
    // before the line break.
    return LineStart(line) + column;
}

qsizetype MemoView::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

void MemoView::ensureVisible(qsizetype position) {
    if (lineCount() == 0)
        return;
    const qsizetype line = lineOf(position);
    QScrollBar* vertical = verticalScrollBar();
    const int visible = FullyVisibleLines();
    if (line < firstVisibleLine())
        vertical->setValue(ClampToInt(line));
    else if (line >= firstVisibleLine() + visible)
        vertical->setValue(ClampToInt(line - visible + 1));

    // The position after a final line break belongs to the last line here but lies one past its
    // end, hence the clamp.
    const qsizetype column =
        std::clamp<qsizetype>(position - LineStart(line), 0, LineEnd(line) - LineStart(line));
    const int x = kMargin + static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(
                                lineText(line).left(column))));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    // Compares without the margin, so the target column ends up kMargin inside the edge it was
    // beyond; the other branch does the same on the right.
    if (x - kMargin < horizontal->value())
        horizontal->setValue(x - kMargin);
    else if (x + kMargin > horizontal->value() + width)
        horizontal->setValue(x + kMargin - width);
}

bool MemoView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The box's own keys are not to be taken by a shortcut of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCopy(*key) || key->matches(QKeySequence::SelectAll)) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press,
            // which keyPressEvent then handles.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void MemoView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The text width is computed from the new character width and the ranges from both. The
        // width is replaced, not just widened, so what painting found in the old font is dropped.
        MeasureFont();
        textWidth_ = MeasureTextWidth();
        UpdateScrollBars();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange)
        viewport()->update();
    QAbstractScrollArea::changeEvent(event);
}

void MemoView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    // palette() answers in the colour group of the widget's state: disabled, or inactive.
    const QPalette& colours = palette();
    const QFontMetricsF metrics(font());
    const qreal left = kMargin - horizontalScrollBar()->value();
    const int height = viewport()->height();
    const QRect dirty = event->rect();

    paintedLines_ = 0;
    for (qsizetype line = firstVisibleLine(); line < lineCount(); ++line) {
        const int top = kMargin + ClampToInt((line - firstVisibleLine()) * lineHeight_);
        if (top >= height || top > dirty.bottom())
            break;
        if (top + lineHeight_ <= dirty.top())
            continue;
        ++paintedLines_;
        const qsizetype start = LineStart(line);
        const qsizetype end = LineEnd(line);
        const QString text = text_.mid(start, end - start);
        const QPointF baseline(left, top + ascent_);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(baseline, text);
        // The true width is known here at no extra pass over the text; a line wider than the
        // estimate extends the horizontal range.
        WidenTo(metrics.horizontalAdvance(text));

        // The selected part of the line, and a character's width for its line break.
        if (selectionEnd() < start || selectionStart() > end)
            continue;
        // A line with end < text_.size() has its break at end. For a line at 10 to 15 and a
        // selection of 12 to 30, from is 2, to is 5 and the break is selected. An empty line
        // inside a selection has from equal to to and is marked by its break alone.
        const bool breakSelected = end < text_.size() && selectionEnd() > end;
        const qsizetype from = std::max(selectionStart(), start) - start;
        const qsizetype to = std::min(selectionEnd(), end) - start;
        if (from >= to && !breakSelected)
            continue;
        const qreal x0 = left + metrics.horizontalAdvance(text.left(from));
        const qreal x1 =
            left + metrics.horizontalAdvance(text.left(to)) + (breakSelected ? charWidth_ : 0);
        const QRectF selected(x0, top, x1 - x0, lineHeight_);
        // Covers the text already drawn, so the whole line is drawn again, clipped to the
        // selection: its glyphs land exactly where they were, which drawing just the selected
        // piece would not ensure.
        painter.fillRect(selected, colours.color(QPalette::Highlight));
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(baseline, text);
        painter.restore();
    }

    // After the lines, so that no selection background covers the caret; with an empty text the
    // loop draws nothing and the caret still appears.
    PaintCaret(painter, left);
    if (hasFocus()) {
        // Styles draw this only when the focus came from the keyboard.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = viewport()->rect();
        option.backgroundColor = colours.color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void MemoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// The offsets are of no use for moving pixels, the vertical one being in lines; painting reads the
// scroll bars' values itself.
void MemoView::scrollContentsBy(int, int) {
    viewport()->update();
}

// Keys scroll the view and leave the caret and selection alone, apart from select-all.
void MemoView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (IsCopy(*event)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else {
        switch (event->key()) {
        case Qt::Key_Up:
            vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Left:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Home:
            if (control)
                vertical->triggerAction(QAbstractSlider::SliderToMinimum);
            // Home goes to the left edge with or without Ctrl, whereas Ctrl+End moves down and
            // leaves the horizontal position.
            horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            if (control)
                vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            else
                horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            // Typing does nothing here; the window may still want the key.
            event->ignore();
            return;
        }
    }
    event->accept();
}

void MemoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    selecting_ = true;
    lastMouse_ = event->position().toPoint();
    // Shift keeps the anchor and extends the selection; a plain press puts both ends at the mouse.
    MoveSelectionTo(lastMouse_, event->modifiers().testFlag(Qt::ShiftModifier));
}

void MemoView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    lastMouse_ = event->position().toPoint();
    MoveSelectionTo(lastMouse_, true);
    // Outside the viewport the text scrolls towards the mouse until it comes back or is released.
    if (viewport()->rect().contains(lastMouse_))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(kAutoScrollMilliseconds, this);
}

void MemoView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    autoScroll_.stop();
    // Done once at the end of the drag, not for each mouse move, as it copies the selected text.
    SetSelectionToX11Selection();
}

// Selects the word around the nearest position: in "foo bar", position 5 gives 4 to 7, and
// position 3, at the end of "foo", gives 0 to 3. With no word character on either side the result
// is a bare caret. selecting_ is not set, so dragging on does not extend the word.
void MemoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const qsizetype position = positionAt(event->position().toPoint());
    if (lineCount() == 0)
        return;
    const qsizetype line = lineOf(std::min(position, text_.size() - 1));
    const qsizetype start = LineStart(line);
    const qsizetype end = LineEnd(line);
    qsizetype from = position;
    qsizetype to = position;
    while (from > start && IsWordCharacter(text_.at(from - 1)))
        --from;
    while (to < end && IsWordCharacter(text_.at(to)))
        ++to;
    setSelection(from, to);
    SetSelectionToX11Selection();
}

void MemoView::contextMenuEvent(QContextMenuEvent* event) {
    // popup() rather than exec(): nothing waits on the menu, and it deletes itself when closed.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MemoView::focusInEvent(QFocusEvent* event) {
    RestartCaret();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void MemoView::focusOutEvent(QFocusEvent* event) {
    RestartCaret();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

// Serves two timers, the caret's blinking and the scrolling during a drag.
void MemoView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == caretBlink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
        return;
    }
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // A mouse held still sends no moves, so its last place decides the direction; beyond a corner
    // both bars step.
    const QRect area = viewport()->rect();
    if (lastMouse_.y() < area.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastMouse_.y() > area.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (lastMouse_.x() < area.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastMouse_.x() > area.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // After scrolling, other text lies under the same point, so the selection has to be extended
    // again.
    MoveSelectionTo(lastMouse_, true);
}

// The position of the line's break, or the text's end when the last line has none; line has to be
// valid. For "ab\ncd\n" the ends are 2 and 5.
qsizetype MemoView::LineEnd(qsizetype line) const {
    if (line + 1 < lineCount())
        return LineStart(line + 1) - 1;
    return text_.endsWith(QLatin1Char('\n')) ? text_.size() - 1 : text_.size();
}

// An invalid line, negative or too large, gives the end of the text.
qsizetype MemoView::lineStart(qsizetype line) const {
    return line >= 0 && line < lineCount() ? LineStart(line) : text_.size();
}

qsizetype MemoView::lineOf(qsizetype position) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return std::max<qsizetype>(0, (after - lineStarts_.begin()) - 1);
}

int MemoView::FullyVisibleLines() const {
    // At least one, so that paging and ensureVisible still work in a viewport lower than a line. A
    // height of 200 with 16-pixel lines gives 192 / 16 = 12.
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight_);
}

void MemoView::MeasureFont() {
    // Whole pixels from line to line, so that every line's text sits on the pixel grid alike.
    const QFontMetrics metrics(font());
    // At least 1 because it is a divisor in positionAt and FullyVisibleLines.
    lineHeight_ = std::max(1, metrics.lineSpacing());
    ascent_ = metrics.ascent();
    charWidth_ = std::max<qreal>(1, QFontMetricsF(font()).averageCharWidth());
}

qreal MemoView::MeasureTextWidth() const {
    // Only the longest line is shaped: in a fixed-pitch font it is the widest one. Characters
    // from a wider fallback font may still make another line wider, which painting corrects.
    if (longestLine_ < 0)
        return 0;
    // Units times the average width may exceed the measured advance; the larger of the two is
    // taken.
    const qreal longest = static_cast<qreal>(lineText(longestLine_).size()) * charWidth_;
    return std::max(longest, QFontMetricsF(font()).horizontalAdvance(lineText(longestLine_)));
}

void MemoView::UpdateScrollBars() {
    const int visible = FullyVisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    // The largest value puts the last line in the last full row: 100 lines with 12 visible give 0
    // to 88.
    vertical->setRange(0, ClampToInt(std::max<qsizetype>(0, lineCount() - visible)));
    vertical->setPageStep(visible);

    // The margin counts on both sides: a text 576 pixels wide needs 584, so a 400-pixel viewport
    // scrolls by up to 184.
    const int contentWidth = static_cast<int>(std::ceil(textWidth_)) + 2 * kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(static_cast<int>(std::ceil(charWidth_)));
}

void MemoView::WidenTo(qreal textWidth) {
    if (textWidth <= textWidth_)
        return;
    // Stored at once, so that narrower lines painted later queue no further update.
    textWidth_ = textWidth;
    // Not while painting: a scroll bar appearing resizes the viewport.
    QMetaObject::invokeMethod(this, &MemoView::UpdateScrollBars, Qt::QueuedConnection);
}

void MemoView::MoveSelectionTo(QPoint point, bool extend) {
    const qsizetype position = positionAt(point);
    setSelection(extend ? anchor_ : position, position);
}

void MemoView::SetSelectionToX11Selection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Platforms without a selection clipboard are skipped, and an empty selection leaves the
    // earlier one in place.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// Starts the blinking afresh with the caret shown, so it is visible right after each move. The
// flash time covers a whole on and off cycle: 1000 ms toggles it every 500. At zero or less it
// stays lit without a timer.
void MemoView::RestartCaret() {
    caretShown_ = hasFocus();
    const int flashTime = QApplication::cursorFlashTime();
    if (caretShown_ && flashTime > 0)
        caretBlink_.start(flashTime / 2, this);
    else
        caretBlink_.stop();
}

void MemoView::PaintCaret(QPainter& painter, qreal left) const {
    if (!caretShown_ || !hasFocus())
        return;
    // After a final line break the caret stands at the start of the line that would follow.
    qsizetype line = lineCount();
    qsizetype column = 0;
    if (lineCount() > 0 && !(position_ == text_.size() && text_.endsWith(QLatin1Char('\n')))) {
        line = lineOf(position_);
        column = position_ - LineStart(line);
    }
    const qsizetype first = firstVisibleLine();
    // Equality is let through: with 12 full rows, offset 12 is the row that may be partly visible
    // below them.
    if (line < first || line - first > FullyVisibleLines())
        return;
    const qreal x = left + QFontMetricsF(font()).horizontalAdvance(lineText(line).left(column));
    const qreal top = kMargin + static_cast<qreal>((line - first) * lineHeight_);
    painter.fillRect(QRectF(x, top, 1, lineHeight_), palette().color(QPalette::Text));
}

} // namespace quillmere::ui
