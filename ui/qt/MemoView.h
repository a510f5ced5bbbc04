#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <vector>

class QMenu;
class QPainter;

namespace quillmere::ui {

// A read-only box of text lines to select and copy from, as Memo1 is. It keeps the text as given
// in one string and notes where each line starts; painting shapes only the lines in view, so
// showing a hundred thousand entries costs one pass over the text for its line breaks and no
// layout at all. A QPlainTextEdit lays out a block per line instead, which for a long list takes
// many times longer than reading the games' files.
//
// Lines are split at '\n' only and never wrapped; a text ending in '\n' has no empty line after
// it. The text is drawn in the widget's font, 4 pixels in from the viewport's edges as in a text
// edit, in the palette's Base, Text, Highlight and HighlightedText colours.
//
// The user selects with the mouse (drag, shift+click, double-click for a word), with Ctrl+A and
// the context menu, and copies with Ctrl+C, Ctrl+Insert or the context menu; the keyboard scrolls
// (arrows, Page Up/Down, Home/End, Ctrl+Home/End). Nothing edits the text. Screen readers see it
// as read-only text through MemoViewAccessible.
//
// Positions are offsets into the text, from 0 to its length. Names follow QPlainTextEdit's where
// the member does the same thing.
class MemoView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit MemoView(QWidget* parent = nullptr);
    ~MemoView() override;

    MemoView(const MemoView&) = delete;
    MemoView& operator=(const MemoView&) = delete;

    // Replaces the text in one go, clears the selection and scrolls back to the top.
    void setPlainText(const QString& text);
    // The text exactly as given.
    const QString& toPlainText() const noexcept { return text_; }
    void clear();

    qsizetype lineCount() const noexcept { return static_cast<qsizetype>(lineStarts_.size()); }
    // Line `line`'s text without its line break; empty outside 0..lineCount()-1.
    QString lineText(qsizetype line) const;
    // Where line `line` starts in the text; the text's length outside 0..lineCount()-1.
    qsizetype lineStart(qsizetype line) const;
    // The line a position is on; a position after a line break belongs to the next line, or to
    // the last line after the text's final break. 0 without lines.
    qsizetype lineOf(qsizetype position) const;

    bool hasSelection() const noexcept { return anchor_ != position_; }
    qsizetype selectionStart() const noexcept { return std::min(anchor_, position_); }
    qsizetype selectionEnd() const noexcept { return std::max(anchor_, position_); }
    // The selection's moving end, where the caret stands.
    qsizetype cursorPosition() const noexcept { return position_; }
    QString selectedText() const;
    void setSelection(qsizetype anchor, qsizetype position);
    void selectAll();
    // Puts the selected text on the clipboard, line breaks as '\n'; nothing when none is selected.
    void copy() const;

    // The menu the right mouse button shows, made afresh and owned by the caller: "Копировать"
    // (object name "edit-copy") and "Выделить всё" ("select-all"), each enabled when it would
    // do something.
    QMenu* createStandardContextMenu();

    // Where line `line` is drawn, in viewport coordinates, as wide as its text; the text starts
    // at the rectangle's left edge.
    QRectF lineRect(qsizetype line) const;
    // The position nearest to a point of the viewport: before the first character above the
    // text, the end of the text below it.
    qsizetype positionAt(QPoint point) const;
    qsizetype firstVisibleLine() const;
    // Scrolls as little as brings the position into view.
    void ensureVisible(qsizetype position);

    // How many lines the last paint drew, for tests to see that painting stays with the lines in
    // view.
    qsizetype paintedLineCount() const noexcept { return paintedLines_; }

  signals:
    void textChanged();
    void selectionChanged();

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    qsizetype LineStart(qsizetype line) const { return lineStarts_[static_cast<size_t>(line)]; }
    // The offset of the line's '\n', or the text's length for a last line without one.
    qsizetype LineEnd(qsizetype line) const;
    int FullyVisibleLines() const;
    void MeasureFont();
    qreal MeasureTextWidth() const;
    void UpdateScrollBars();
    void WidenTo(qreal textWidth);
    void MoveSelectionTo(QPoint point, bool extend);
    void SetSelectionToX11Selection() const;
    void RestartCaret();
    void PaintCaret(QPainter& painter, qreal left) const;

    QString text_;
    std::vector<qsizetype> lineStarts_;
    qsizetype longestLine_ = -1; // by character count; -1 without lines
    qreal textWidth_ = 0;        // the widest line's width as far as known
    qsizetype anchor_ = 0;
    qsizetype position_ = 0;

    int lineHeight_ = 1;
    int ascent_ = 0;
    qreal charWidth_ = 1;

    bool selecting_ = false;
    QPoint lastMouse_;
    QBasicTimer autoScroll_;
    // A caret at the selection's moving end, blinking while the box has the focus, shows the
    // focus and where shift+click extends the selection from.
    QBasicTimer caretBlink_;
    bool caretShown_ = false;
    qsizetype paintedLines_ = 0;
};

} // namespace quillmere::ui
