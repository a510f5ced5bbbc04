#pragma once

#include "discovery/FoundFile.h"
#include "ui/common/WindowDescription.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QFileDialog;
class QWidget;

namespace quillmere::ui::qt {

// OpenDialog1, the file-open dialog all three "..." buttons share: Qt's own dialog (a desktop's
// native one would leave out the games' places and hide their dot-folders), showing hidden
// folders (Ctrl+H hides them), read-only, the filter's patterns out of sight, the folders of the
// games' files found on this machine in its sidebar, named by game. Built on the first pick, as a
// child of owner: building a file dialog looks up its icons, which would take most of the
// window's start-up time.
class GameFileDialog final {
  public:
    explicit GameFileDialog(QWidget& owner);
    GameFileDialog(const GameFileDialog&) = delete;
    GameFileDialog& operator=(const GameFileDialog&) = delete;

    // Sets the filter, proposed file name, starting folder (common::PickerStartFolder of the
    // field's text) and places (the folders of every file found, named by game) afresh and shows
    // the dialog; the picked path, or nothing on Cancel.
    std::optional<QString> Pick(const common::PickerDescription& picker, const QString& filter,
                                const QString& fieldText);

  private:
    QFileDialog& Dialog();
    // The games' files on this machine, looked for at the first pick (not at start-up: the
    // window comes up as fast as before) and kept while the dialog lives.
    const std::vector<discovery::FoundFile>& FoundFiles();
    // Names the sidebar's game places after placeNames_.
    void NamePlaces();
    // Widens the sidebar (and the dialog, when it must) so that every place's name shows whole.
    void FitSidebar();

    QWidget& owner_;
    std::optional<std::vector<discovery::FoundFile>> found_;
    QStringList placeNames_;
    QFileDialog* dialog_ = nullptr; // owned by owner_
};

} // namespace quillmere::ui::qt
