#pragma once

#include "ui/qt/GamePlaces.h"

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace quillmere::ui::qt {

// OpenDialog1, the file-open dialog all three "..." buttons share: Qt's own dialog (a desktop's
// native one would leave out the games' places and hide their dot-folders), showing hidden
// folders (Ctrl+H hides them), read-only, the filter's patterns out of sight, the games' folders
// in its sidebar. Built on the first pick, as a child of owner: building a file dialog looks up
// its icons, which would take most of the window's start-up time.
class GameFileDialog final {
  public:
    explicit GameFileDialog(QWidget& owner);
    GameFileDialog(const GameFileDialog&) = delete;
    GameFileDialog& operator=(const GameFileDialog&) = delete;

    // Sets the filter, proposed file name and starting folder (the first of the game's usual
    // folders that exists) afresh and shows the dialog; the picked path, or nothing on Cancel.
    std::optional<QString> Pick(Game game, const QString& filter, const QString& proposedName);

  private:
    QFileDialog& Dialog();

    QWidget& owner_;
    QFileDialog* dialog_ = nullptr; // owned by owner_
};

} // namespace quillmere::ui::qt
