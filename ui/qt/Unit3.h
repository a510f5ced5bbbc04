#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillmere::ui::qt {

// The confirmation of the merge into torvix.ini (common::ConfirmMergeDescription): what will be
// added, the new lines in a read-only list, "Добавить" (the default button, with the focus) and
// "Отмена" (also Escape and the close box). Laid out from the description, fixed size.
class TConfirmMerge final : public QDialog {
    Q_OBJECT

  public:
    explicit TConfirmMerge(QWidget* parent = nullptr);

    Q_DISABLE_COPY_MOVE(TConfirmMerge)

    // Shows summary and lines modally; true when "Добавить" was pressed.
    bool Ask(const QString& summary, const QString& lines);

  private:
    QLabel* Label1_;
    QPlainTextEdit* Memo1_;
    QPushButton* Button1_;
    QPushButton* Button2_;
};

} // namespace quillmere::ui::qt
