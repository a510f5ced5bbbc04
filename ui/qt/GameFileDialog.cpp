#include "ui/qt/GameFileDialog.h"

#include "ui/qt/PathText.h"

#include "discovery/GameFinder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QListView>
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

const std::vector<discovery::FoundFile>& GameFileDialog::FoundFiles() {
    if (!found_)
        found_ = discovery::FindGameFiles();
    return *found_;
}

std::optional<QString> GameFileDialog::Pick(discovery::Game game, const QString& filter,
                                            const QString& proposedName) {
    QFileDialog& dialog = Dialog();
    const QString home = QDir::homePath();
    QList<QUrl> places{QUrl::fromLocalFile(QDir::rootPath()), QUrl::fromLocalFile(home)};
    QStringList placeNames;
    QString start;
    for (const discovery::FoundFile& file : FoundFiles()) {
        const QString folder =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.path))).absolutePath();
        const QUrl url = QUrl::fromLocalFile(folder);
        if (file.game == game && start.isEmpty())
            start = folder;
        if (places.contains(url))
            continue;
        places << url;
        // "UT2004 · Steam library", "Q3 · mod folder osp" rather than entries all named "System".
        QString name = QString::fromLatin1(discovery::GameName(file.game)) +
                       QStringLiteral(" \u00b7 ") +
                       QString::fromLatin1(discovery::PlaceName(file.place));
        if (file.place == discovery::Place::kModFolder)
            name += QLatin1Char(' ') + QFileInfo(folder).fileName();
        if (file.prefixKind == discovery::Prefix::kWine)
            name += QStringLiteral(" (Wine)");
        else if (file.prefixKind == discovery::Prefix::kProton)
            name += QStringLiteral(" (Proton)");
        // Two places of one kind (two native ports of UT99) are told apart by a number.
        const QString first = name;
        for (int n = 2; placeNames.contains(name); ++n)
            name = first + QStringLiteral(" %1").arg(n);
        placeNames << name;
    }
    dialog.setSidebarUrls(places);
    if (auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        for (int row = 0; row < placeNames.size(); ++row) {
            const QModelIndex index = sidebar->model()->index(row + 2, 0);
            sidebar->model()->setData(index, placeNames[row], Qt::DisplayRole);
            sidebar->model()->setData(
                index, QDir::toNativeSeparators(places[row + 2].toLocalFile()), Qt::ToolTipRole);
        }
    }
    if (!start.isEmpty())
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
