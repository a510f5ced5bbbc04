// MemoView, the box Memo1 is, used as a user uses a read-only text box: selecting with the mouse
// and the keyboard, copying, scrolling, the context menu, and typing that must change nothing.
// It stands alone here, as big and in the same font as Memo1.

#include "ui/qt/MemoView.h"
#include "ui/qt/Application.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using quillmere::ui::MemoView;

namespace {

// Lines "line000000", "line000001", ..., so that line k starts at offset kNumberedLine * k.
constexpr int kNumberedLine = 11; // line break included
// The six-digit zero padding is what makes k * kNumberedLine exact: "line" and six digits are 10
// characters, and the break is the eleventh. This holds up to 1,000,000 lines; a seventh digit
// would shift the offsets the tests work out. A count of 0 gives an empty string.
QString NumberedLines(int count) {
    QString text;
    text.reserve(count * kNumberedLine);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("line%1\n").arg(i, 6, 10, QLatin1Char('0'));
    return text;
}

// The lines are 21, 22, 22 and 23 characters long without their breaks, so they start at offsets
// 0, 22, 45 and 68, and the whole text is 92 characters. The columns and offsets written into the
// tests below depend on these lengths.
const QString kEntries = QStringLiteral("10.0.0.5:778,u4=1,,,,\n"
                                        "10.0.0.6:7778,u4=1,,,,\n"
                                        "10.0.0.7:7778,ut=1,,,,\n"
                                        "10.0.0.8:27960,q3=1,,,,\n");

// The action's text as the user reads it: no mnemonic mark, no shortcut.
QString Shown(const QAction& action) {
    // "К&опировать\tCtrl+C" becomes "Копировать". A text without a tab is kept whole by section(),
    // and remove() takes out each ampersand, a doubled one included.
    return action.text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each test with the slot of the
// same name ending in _data. A test with such a slot runs once per row, with init() before and
// cleanup() after each row, so no row sees the scroll position or selection of another.
class MemoViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectAllAndCopyGiveExactlyTheText_data();
    void selectAllAndCopyGiveExactlyTheText();
    void dragSelectsFromPressToRelease_data();
    void dragSelectsFromPressToRelease();
    void dragBelowTheBoxScrollsAndSelectsOn();
    void shiftClickExtendsAndDoubleClickTakesAWord();
    void typingChangesNothing();
    void scrollRangeFollowsTheLines_data();
    void scrollRangeFollowsTheLines();
    void longLinesScrollSideways();
    void contextMenuCopiesAndSelectsAll_data();
    void contextMenuCopiesAndSelectsAll();
    void selectionIsPaintedInTheHighlightColours();
    void onlyTheLinesInViewArePainted();
    void screenReadersSeeReadOnlyText();

  private:
    // Where the boundary before `column` of `line` is, in the viewport, half-way down the line.
    QPoint At(qsizetype line, qsizetype column) const;

    // Made by init() and destroyed by cleanup(), so it is null outside a running test.
    std::unique_ptr<MemoView> view_;
};

// Runs once, before init() makes the first view.
void MemoViewTest::initTestCase() {
    quillmere::ui::PrepareApplication();
}

// The fixed pixel size of font and box settles how many lines make a page. The tests still read
// the page from the scroll bar, because the real line height depends on the font found on the
// machine.
void MemoViewTest::init() {
    view_ = std::make_unique<MemoView>();
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    view_->setFont(font);
    view_->resize(361, 153);
    view_->show();
    // Positions and painting are only meaningful once the window is on screen. If it never gets
    // there, the test fails here and its body does not run.
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    // A known mark in the clipboard lets a test tell "nothing was copied" from "an empty text was
    // copied".
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void MemoViewTest::cleanup() {
    view_.reset();
}

// The x is the left edge of the line plus the width of the text before the column, so At(1, 3) in
// kEntries measures "10.". A column past the end gives the end of the line, as left() then returns
// the whole text. lineRect() moves with scrolling, so a point is good only until the next scroll.
QPoint MemoViewTest::At(qsizetype line, qsizetype column) const {
    const QRectF rect = view_->lineRect(line);
    const qreal x =
        rect.left() +
        QFontMetricsF(view_->font()).horizontalAdvance(view_->lineText(line).left(column));
    return QPointF(x, rect.center().y()).toPoint();
}

// Each row gives the text, the lines it must split into, the key pressed with Ctrl, and the
// clipboard expected afterwards. A final break ends the last line and opens no new one: "a\n\nb\n"
// is three lines, and the empty text has none.
void MemoViewTest::selectAllAndCopyGiveExactlyTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("copyKey");
    QTest::addColumn<QString>("copied");

    const QStringList entryLines{
        QStringLiteral("10.0.0.5:778,u4=1,,,,"), QStringLiteral("10.0.0.6:7778,u4=1,,,,"),
        QStringLiteral("10.0.0.7:7778,ut=1,,,,"), QStringLiteral("10.0.0.8:27960,q3=1,,,,")};
    QTest::newRow("entries each followed by a line break, Ctrl+C")
        << kEntries << entryLines << int(Qt::Key_C) << kEntries;
    QTest::newRow("the same with Ctrl+Insert")
        << kEntries << entryLines << int(Qt::Key_Insert) << kEntries;
    // The character beyond U+FFFF takes two QChars, so splitting or copying the text must not part
    // or drop either half.
    const QString wide = QStringLiteral("серв:2,u4=1,,,,\n") + QString::fromUcs4(U"\U0001F3AE", 1) +
                         QStringLiteral(":3,u4=1,,,,");
    QTest::newRow("Cyrillic, a surrogate pair, no final line break")
        << wide
        << QStringList{QStringLiteral("серв:2,u4=1,,,,"),
                       QString::fromUcs4(U"\U0001F3AE", 1) + QStringLiteral(":3,u4=1,,,,")}
        << int(Qt::Key_C) << wide;
    QTest::newRow("an empty line in between")
        << QStringLiteral("a\n\nb\n")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")} << int(Qt::Key_C)
        << QStringLiteral("a\n\nb\n");
    QTest::newRow("nothing to select leaves the clipboard alone")
        << QString() << QStringList() << int(Qt::Key_C) << QStringLiteral("before");
}

void MemoViewTest::selectAllAndCopyGiveExactlyTheText() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(int, copyKey);
    QFETCH(QString, copied);

    view_->setPlainText(text);
    QCOMPARE(view_->toPlainText(), text);
    QCOMPARE(view_->lineCount(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(view_->lineText(i), lines[i]);

    // Ctrl+A has to come before the copy key, since copying takes the selection. With the empty
    // text nothing gets selected, and the copy must leave "before" in place.
    QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view_->selectedText(), text);
    QTest::keyClick(view_.get(), Qt::Key(copyKey), Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void MemoViewTest::dragSelectsFromPressToRelease_data() {
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<QString>("selected");

    QTest::newRow("within a line") << 1 << 3 << 1 << 8 << QStringLiteral("0.0.6");
    QTest::newRow("down across two line breaks")
        << 0 << 9 << 2 << 4 << QStringLiteral("778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0");
    QTest::newRow("up, from the end of a line to the start of another")
        << 2 << 22 << 1 << 0 << QStringLiteral("10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,");
    // Below the last line is the end of the text, after its final line break.
    QTest::newRow("down past the last line") << 3 << 15 << 6 << 0 << QStringLiteral("q3=1,,,,\n");
}

void MemoViewTest::dragSelectsFromPressToRelease() {
    QFETCH(int, fromLine);
    QFETCH(int, fromColumn);
    QFETCH(int, toLine);
    QFETCH(int, toColumn);
    QFETCH(QString, selected);

    view_->setPlainText(kEntries);
    QSignalSpy changes(view_.get(), &MemoView::selectionChanged);
    const QPoint from = At(fromLine, fromColumn);
    const QPoint to = At(toLine, toColumn);
    // Both points must lie inside the viewport, or the drag would turn into the scrolling kind
    // tested in dragBelowTheBoxScrollsAndSelectsOn().
    QVERIFY(view_->viewport()->rect().contains(from));
    QVERIFY(view_->viewport()->rect().contains(to));

    QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The press only sets the anchor; with anchor and position equal there is no selection yet.
    QVERIFY(!view_->hasSelection());
    QTest::mouseMove(view_->viewport(), to);
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, to);

    QCOMPARE(view_->selectedText(), selected);
    // How many signals a drag sends is left open; only their absence is an error.
    QVERIFY(changes.count() >= 1);
    QVERIFY(view_->hasFocus());
    // A mouse move without the button changes nothing.
    QTest::mouseMove(view_->viewport(), At(0, 0));
    QCOMPARE(view_->selectedText(), selected);
}

// One move is sent to 20 pixels below the viewport and then none, so any scrolling after it must
// come from the view itself while the button is held. The 100 lines leave it far more to scroll
// than the three lines waited for.
void MemoViewTest::dragBelowTheBoxScrollsAndSelectsOn() {
    view_->setPlainText(NumberedLines(100));
    const int page = view_->verticalScrollBar()->pageStep();
    const QPoint from = At(0, 0);
    const QPoint below(from.x(), view_->viewport()->height() + 20);
    QTest::mousePress(view_->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view_->viewport(), below);

    // Held there, the mouse keeps the text scrolling, and the selection follows it.
    QTRY_VERIFY(view_->firstVisibleLine() >= 3);
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    // Read after the release, since the text may scroll on between the wait and the release.
    const qsizetype first = view_->firstVisibleLine();
    QCOMPARE(view_->selectionStart(), 0);
    // The mouse is below all the whole lines in view, so the selection must reach at least the
    // start of the line after them. With first at 3 and a page of 10, that is offset 143.
    QVERIFY(view_->selectionEnd() >= (first + page) * kNumberedLine);

    // Released, it stops.
    QTest::qWait(200);
    QCOMPARE(view_->firstVisibleLine(), first);
}

void MemoViewTest::shiftClickExtendsAndDoubleClickTakesAWord() {
    view_->setPlainText(kEntries);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, At(0, 13));
    QVERIFY(!view_->hasSelection());
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, At(1, 2));
    QCOMPARE(view_->selectedText(), QStringLiteral("u4=1,,,,\n10"));
    // The anchor stays where the plain click was.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, At(0, 9));
    QCOMPARE(view_->selectedText(), QStringLiteral("778,"));

    // Column 10 is inside "7778", which fills columns 9 to 13. The colon and the comma bound the
    // word.
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, Qt::NoModifier, At(1, 10));
    QCOMPARE(view_->selectedText(), QStringLiteral("7778"));
}

void MemoViewTest::typingChangesNothing() {
    view_->setPlainText(kEntries);
    // Made after setPlainText(), so that setting the text is not counted as a change.
    QSignalSpy changes(view_.get(), &MemoView::textChanged);
    view_->setFocus();

    QTest::keyClicks(view_.get(), QStringLiteral("typed"));
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab})
        QTest::keyClick(view_.get(), key);
    // Cut, Delete and paste are tried with the whole text selected, when each would do the most
    // damage. The clipboard is compared before "pasted" replaces its content, because a cut that
    // merely copied would show only there.
    QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view_.get(), Qt::Key_X, Qt::ControlModifier); // cut
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(view_.get(), Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(view_.get(), Qt::Key_V, Qt::ControlModifier); // paste
    QTest::keyClick(view_.get(), Qt::Key_Insert, Qt::ShiftModifier);

    QCOMPARE(view_->toPlainText(), kEntries);
    QCOMPARE(changes.count(), 0);
}

void MemoViewTest::scrollRangeFollowsTheLines_data() {
    QTest::addColumn<int>("lines");
    for (int lines : {0, 1, 9, 10, 11, 1000, 100'000})
        QTest::newRow(qPrintable(QString::number(lines))) << lines;
}

// The text of n numbered lines has n lines, and the vertical range is what does not fit on a page:
// with a page of 10, 9 lines give a maximum of 0, 11 give 1 and 1000 give 990. The keys are then
// pressed in sequence, each check starting from where the last one left the view.
void MemoViewTest::scrollRangeFollowsTheLines() {
    QFETCH(int, lines);
    view_->setPlainText(NumberedLines(lines));
    QCOMPARE(view_->lineCount(), lines);

    QScrollBar* vertical = view_->verticalScrollBar();
    QVERIFY(vertical->isVisible()); // always shown, as the box always had it
    const int page = vertical->pageStep();
    const int height = view_->viewport()->height();
    // A page is the lines that fit whole, the text's margins above and below included.
    const qreal lineHeight = view_->lineRect(0).height();
    // The cast drops the part of a line left over: 145 pixels between the margins and lines of 14
    // pixels would give a page of 10.
    QCOMPARE(page, static_cast<int>((height - 8) / lineHeight));
    QCOMPARE(vertical->minimum(), 0);
    QCOMPARE(vertical->maximum(), std::max(0, lines - page));
    QVERIFY(!view_->horizontalScrollBar()->isVisible());

    // The keyboard scrolls: Down by a line, Page Down by a page, Ctrl+End to the last line in
    // full view, Ctrl+Home back.
    QTest::keyClick(view_.get(), Qt::Key_Down);
    QCOMPARE(view_->firstVisibleLine(), std::min(1, vertical->maximum()));
    QTest::keyClick(view_.get(), Qt::Key_PageDown);
    // Down has already moved the view by one line, hence 1 + page. Short texts stop at the maximum
    // instead.
    QCOMPARE(view_->firstVisibleLine(), std::min(1 + page, vertical->maximum()));
    QTest::keyClick(view_.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view_->firstVisibleLine(), vertical->maximum());
    if (lines > 0) {
        QVERIFY(view_->lineRect(lines - 1).bottom() <= height);
        // positionAt() must undo At() when scrolled to the very end; for 1000 lines the last one
        // starts at offset 10989.
        QCOMPARE(view_->positionAt(At(lines - 1, 0)), (lines - 1) * kNumberedLine);
    }
    QTest::keyClick(view_.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view_->firstVisibleLine(), 0);
}

void MemoViewTest::longLinesScrollSideways() {
    const QString longLine = QStringLiteral("x").repeated(200);
    view_->setPlainText(kEntries + longLine + QLatin1Char('\n'));
    QScrollBar* horizontal = view_->horizontalScrollBar();
    QTRY_VERIFY(horizontal->isVisible());

    // Scrolled to the end, the long line ends in view, a margin and a character from the edge
    // at most.
    QTest::keyClick(view_.get(), Qt::Key_End);
    QCOMPARE(horizontal->value(), horizontal->maximum());
    // lineRect() is in viewport coordinates, so its right edge moves left as the view scrolls. A
    // negative room would mean the end of the line is cut off.
    const qreal room = view_->viewport()->width() - view_->lineRect(4).right();
    QVERIFY2(room >= 0 && room <= 4 + QFontMetricsF(view_->font()).horizontalAdvance(u'x'),
             qPrintable(QStringLiteral("%1 px after the line's end").arg(room)));
    QTest::keyClick(view_.get(), Qt::Key_Left);
    QCOMPARE(horizontal->value(), horizontal->maximum() - horizontal->singleStep());
    QTest::keyClick(view_.get(), Qt::Key_Home);
    QCOMPARE(horizontal->value(), 0);
    QCOMPARE(view_->lineRect(4).left(), 4.0);

    // Back to short lines, the bar goes.
    view_->setPlainText(kEntries);
    QTRY_VERIFY(!horizontal->isVisible());
}

void MemoViewTest::contextMenuCopiesAndSelectsAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("copyEnabled");
    QTest::addColumn<bool>("selectAllEnabled");

    QTest::newRow("nothing selected") << kEntries << 0 << 0 << false << true;
    QTest::newRow("part selected") << kEntries << 3 << 30 << true << true;
    QTest::newRow("all selected") << kEntries << 0 << int(kEntries.size()) << true << false;
    QTest::newRow("no text") << QString() << 0 << 0 << false << false;
}

void MemoViewTest::contextMenuCopiesAndSelectsAll() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, copyEnabled);
    QFETCH(bool, selectAllEnabled);

    view_->setPlainText(text);
    view_->setSelection(anchor, position);
    const QString selected = view_->selectedText();

    // The right button's menu, as the user gets it: popped up, not waited on.
    const QPoint at = At(0, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view_->viewport()->mapToGlobal(at));
    // sendEvent() returns only when the event has been handled, so the menu must already be open
    // afterwards. The point is at offset 2, outside the selection of 3 to 30, which a handler that
    // moved the caret to the mouse would lose.
    QApplication::sendEvent(view_->viewport(), &event);
    // A QPointer turns null when its object is destroyed, which the last check of this test relies
    // on.
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    QCOMPARE(view_->selectedText(), selected); // the right button keeps the selection

    // Looked up by object name among the menu's children, so the actions must belong to the menu
    // and keep these names.
    auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    auto* selectAll = menu->findChild<QAction*>(QStringLiteral("select-all"));
    QVERIFY(copy != nullptr && selectAll != nullptr);
    QCOMPARE(Shown(*copy), QStringLiteral("Копировать"));
    QCOMPARE(Shown(*selectAll), QStringLiteral("Выделить всё"));
    QCOMPARE(menu->actions().front(), copy);
    QCOMPARE(menu->actions().back(), selectAll);
    QCOMPARE(copy->isEnabled(), copyEnabled);
    QCOMPARE(selectAll->isEnabled(), selectAllEnabled);

    if (copyEnabled) {
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    }
    if (selectAllEnabled) {
        selectAll->trigger();
        QCOMPARE(view_->selectedText(), text);
    }
    // Triggering an action from code does not close the menu as a click would, so it is closed
    // here. A deferred deletion normally waits for the event loop, and sendPostedEvents() carries
    // it out at once.
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(menu.isNull()); // each menu goes when closed
}

void MemoViewTest::selectionIsPaintedInTheHighlightColours() {
    QPalette palette = view_->palette();
    // Active and Inactive get the same colour, so the result does not depend on whether the window
    // has the focus. The Disabled colours differ, to show that the view changes group.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xAB, 0xCD, 0xEF));
    view_->setPalette(palette);
    view_->setPlainText(kEntries);
    // Lines 0 and 1 from their second character, the break after line 1 included.
    view_->setSelection(1, static_cast<int>(kEntries.indexOf(QLatin1String("10.0.0.7"))));

    // Just after a line's text there is no glyph: only the background or the selected break.
    const auto colourAfterLine = [&](qsizetype line) {
        const QRectF rect = view_->lineRect(line);
        const QPoint point = QPointF(rect.right() + 2, rect.center().y()).toPoint();
        return view_->viewport()->grab().toImage().pixelColor(point);
    };
    QCOMPARE(colourAfterLine(0), QColor(0x12, 0x34, 0x56));
    QCOMPARE(colourAfterLine(1), QColor(0x12, 0x34, 0x56));
    QCOMPARE(colourAfterLine(2), view_->palette().color(QPalette::Base));

    view_->setEnabled(false);
    QCOMPARE(colourAfterLine(1), QColor(0x65, 0x43, 0x21));
    QCOMPARE(colourAfterLine(2), QColor(0xAB, 0xCD, 0xEF));
}

void MemoViewTest::onlyTheLinesInViewArePainted() {
    constexpr int kLines = 100'000;
    view_->setPlainText(NumberedLines(kLines));
    QCOMPARE(view_->lineCount(), kLines);
    const int page = view_->verticalScrollBar()->pageStep();

    // The top, the middle and the last scroll position, which is kLines - page: with a page of 10
    // these are 0, 50000 and 99990.
    for (int first : {0, kLines / 2, kLines - page}) {
        view_->verticalScrollBar()->setValue(first);
        // repaint() paints before it returns, whereas setValue() alone may leave the painting for
        // later. Without it paintedLineCount() could still be that of an earlier paint.
        view_->viewport()->repaint();
        QCOMPARE(view_->firstVisibleLine(), first);
        // The whole lines in view and those partly in view below them, no more.
        QVERIFY2(view_->paintedLineCount() >= page && view_->paintedLineCount() <= page + 2,
                 qPrintable(QStringLiteral("%1 lines painted, %2 in view")
                                .arg(view_->paintedLineCount())
                                .arg(page)));
        QCOMPARE(view_->positionAt(At(first + 2, 4)), (first + 2) * kNumberedLine + 4);
    }
}

void MemoViewTest::screenReadersSeeReadOnlyText() {
    const QString text = NumberedLines(100);
    view_->setPlainText(text);
    // The interface is owned by Qt's accessibility cache, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view_.get());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    const QAccessible::State state = accessible->state();
    QVERIFY(state.readOnly && state.multiLine && state.selectableText && !state.editable);

    QAccessibleTextInterface* reader = accessible->textInterface();
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->characterCount(), text.size());
    // Offsets 33 to 44 are "line000003" and its break, which lineText() leaves out and which is
    // added here.
    QCOMPARE(reader->text(3 * kNumberedLine, 4 * kNumberedLine), view_->lineText(3) + '\n');

    // The selection both ways.
    view_->setSelection(kNumberedLine + 2, 2 * kNumberedLine);
    int start = -1;
    int end = -1;
    QCOMPARE(reader->selectionCount(), 1);
    reader->selection(0, &start, &end);
    QCOMPARE(start, kNumberedLine + 2);
    QCOMPARE(end, 2 * kNumberedLine);
    QCOMPARE(reader->cursorPosition(), 2 * kNumberedLine);
    // The first argument is the index of the selection, of which there is just one; 4 and 8 are
    // the offsets, the first four digits of "line000000".
    reader->setSelection(0, 4, 8);
    QCOMPARE(view_->selectedText(), QStringLiteral("0000"));
    reader->removeSelection(0);
    QCOMPARE(reader->selectionCount(), 0);

    // Points and characters, in screen coordinates.
    const QPoint point = view_->viewport()->mapToGlobal(At(2, 5));
    QCOMPARE(reader->offsetAtPoint(point), 2 * kNumberedLine + 5);
    const QRect character = reader->characterRect(2 * kNumberedLine + 5);
    // At() rounds to whole pixels, hence the tolerance of one pixel, and the step to the right
    // that puts the point inside the character.
    QVERIFY2(qAbs(character.left() - point.x()) <= 1 && character.contains(point + QPoint(1, 0)),
             "the character's box starts where the position is drawn");

    // Asked to show a line far below, the box scrolls it into view, and back up.
    reader->scrollToSubstring(80 * kNumberedLine, 80 * kNumberedLine + 4);
    const qsizetype first = view_->firstVisibleLine();
    QVERIFY(first <= 80 && 80 < first + view_->verticalScrollBar()->pageStep());
    reader->scrollToSubstring(5 * kNumberedLine, 5 * kNumberedLine + 4);
    QCOMPARE(view_->firstVisibleLine(), 5);
}

// Creates the QApplication before the test object, so widgets can be made in the slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(MemoViewTest)
#include "MemoViewTest.moc"
