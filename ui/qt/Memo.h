#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QUrl>
#include <optional>
#include <vector>

namespace quillmere::ui::qt {

// A line of the box's text that is shown cut: where its mark starts in the text, how long the mark
// is, and the rest of the line that the mark stands for.
struct CutLine {
    qsizetype at = 0;
    qsizetype markLength = 0;
    QString rest;
};

// Memo1, the read-only box of entries. Qt lays a line out in 26.6 fixed-point pixels held in an
// int, so a line wider than about 33.5 million pixels (some 4.6 million characters of the box's
// 12 px font) overflows: the box loses its horizontal scroll bar and the line's end cannot be
// reached. The box therefore shows a line longer than kLongestShownLine cut, ended by a mark that
// says how much of it is left out ("… (ещё 4 194 304 симв.)"). Every copy (the keys, the context
// menu, the mouse's selection, a drag) gives the entries' own text: a selection that reaches into
// a mark takes the whole rest of its line in the mark's place.
class Memo final : public QPlainTextEdit {
    Q_OBJECT

  public:
    // Far below the overflow (7 million pixels, or twice that at a scale of 2) and far above any
    // real entry, which is a few dozen characters long.
    static constexpr qsizetype kLongestShownLine = 1'000'000;

    explicit Memo(QWidget* parent = nullptr);

    // Shows text, whose lines CutLongLine has cut as it was built, with the rests of its cut lines
    // in order. The rests are shared with the caller, not copied.
    void ShowText(const QString& text, std::vector<CutLine> cuts);

    // The entries' own text between two positions of the box's text: each mark that the range
    // reaches into is replaced by the rest of its line.
    QString WholeText(qsizetype from, qsizetype to) const;

    void AddMenuAction(QAction* action) { menuActions_.append(action); }
    void AcceptFileDrops(bool accept) { acceptFileDrops_ = accept; }

  signals:
    void fileDropped(const QString& fieldText);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The one local file a drag brings, or an empty URL.
    QUrl DraggedFile(const QMimeData* mime) const;

    std::vector<CutLine> cuts_;
    QList<QAction*> menuActions_;
    bool acceptFileDrops_ = false;
};

// Cuts the line that runs from lineStart to the end of text when it is longer than
// Memo::kLongestShownLine: the rest goes into the cut that is returned, a mark takes its place.
std::optional<CutLine> CutLongLine(QString& text, qsizetype lineStart);

} // namespace quillmere::ui::qt
