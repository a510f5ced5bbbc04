#include "ui/qt/GameFileDialog.h"

#include "ui/qt/PathText.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeySequence>
#include <QSplitter>
#include <QUrl>

namespace quillmere::ui::qt {

GameFileDialog::GameFileDialog(QWidget& owner) : owner_(owner) {}

QFileDialog& GameFileDialog::Dialog() {
    if (dialog_ != nullptr)
        return *dialog_;
    dialog_ = new QFileDialog(&owner_);
    dialog_->setObjectName(QStringLiteral("OpenDialog1"));
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setOption(QFileDialog::ReadOnly);
    // The filter's patterns stay out of sight: the list shows "Ini files (*.ini)" while only the
    // game's own file is listed.
    dialog_->setOption(QFileDialog::HideNameFilterDetails);
    // Qt's own dialog on every desktop: a desktop's native one would leave out the games' places
    // and hide their dot-folders again.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    // The games keep their files in dot-folders of the home folder (~/.ut2004/System, ...).
    dialog_->setFilter(dialog_->filter() | QDir::Hidden);
    // Ctrl+H hides and shows them again, as in the desktops' own file dialogs.
    auto* toggleHidden = new QAction(dialog_);
    toggleHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    toggleHidden->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(toggleHidden, &QAction::triggered, dialog_,
                     [dialog = dialog_] { dialog->setFilter(dialog->filter() ^ QDir::Hidden); });
    dialog_->addAction(toggleHidden);
    dialog_->setSizeGripEnabled(true);
    // Room in the sidebar for the games' folder names, which Qt's narrow default cuts to "Sys…".
    if (auto* splitter = dialog_->findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({180, 420});
    return *dialog_;
}

std::optional<QString> GameFileDialog::Pick(Game game, const QString& filter,
                                            const QString& proposedName) {
    QFileDialog& dialog = Dialog();
    const QString home = QDir::homePath();
    QList<QUrl> places{QUrl::fromLocalFile(QDir::rootPath()), QUrl::fromLocalFile(home)};
    for (const QString& folder : ExistingGameFolders(home))
        places << QUrl::fromLocalFile(folder);
    dialog.setSidebarUrls(places);
    if (const QString start = FirstExistingGameFolder(game, home); !start.isEmpty())
        dialog.setDirectory(start);
    dialog.setNameFilter(filter);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return FieldTextOfDialogPath(files.front());
}

} // namespace quillmere::ui::qt
