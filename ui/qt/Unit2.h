#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAbout;
}

namespace quillmere::ui::qt {

// The About window: the program's name with its credits, the home page of Torvix and the contact
// for questions. Built hidden once at start-up and shown modally again on every "?"; it has no
// controls of its own and closes with its close box, Escape, and Enter or Space as an OK button
// would.
class TAbout final : public QDialog {
    Q_OBJECT

  public:
    explicit TAbout(QWidget* parent = nullptr);
    ~TAbout() override;

    Q_DISABLE_COPY_MOVE(TAbout)

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::unique_ptr<Ui::TAbout> ui_;
};

} // namespace quillmere::ui::qt
