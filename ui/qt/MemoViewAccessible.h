#pragma once

#include <QAccessibleWidget>

namespace quillmere::ui {

class MemoView;

// What a screen reader learns of a MemoView: read-only, multi-line text whose characters,
// selection and caret it can ask for by offset, as of a read-only text edit.
class MemoViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit MemoViewAccessible(MemoView* view);

    // For QAccessible::installFactory: the interface of a MemoView, nothing for anything else.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    MemoView& View() const;
};

} // namespace quillmere::ui
