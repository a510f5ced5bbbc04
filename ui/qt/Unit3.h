#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TConfirmMerge;
}

namespace quillmere::ui::qt {

// The confirmation of the merge into torvix.ini (resources/Unit3.ui, checked against
// common::ConfirmMergeDescription): what will be added, the new lines in a read-only list,
// "Добавить" (the default button, with the focus) and "Отмена" (also Escape and the close box).
// Fixed size.
class TConfirmMerge final : public QDialog {
    Q_OBJECT

  public:
    explicit TConfirmMerge(QWidget* parent = nullptr);
    ~TConfirmMerge() override;

    Q_DISABLE_COPY_MOVE(TConfirmMerge)

    // Shows summary and lines modally; true when "Добавить" was pressed.
    bool Ask(const QString& summary, const QString& lines);

  private:
    std::unique_ptr<Ui::TConfirmMerge> ui_;
};

} // namespace quillmere::ui::qt
