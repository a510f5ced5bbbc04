#include "ui/qt/GameFileDialog.h"

#include "ui/qt/PathText.h"

#include "discovery/GameFinder.h"
#include "discovery/platform/DiscoveryPlatform.h"
#include "ui/common/PickerStart.h"
#include "ui/common/PlaceLabels.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <algorithm>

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
    // The sidebar names its places after their folders again whenever the folders' model
    // reports a change (as it does once it has looked at them): the games' names are put back.
    if (auto* sidebar = dialog_->findChild<QListView*>(QStringLiteral("sidebar")))
        QObject::connect(sidebar->model(), &QAbstractItemModel::dataChanged, dialog_,
                         [this] { NamePlaces(); });
    // Room in the sidebar for the games' folder names, which Qt's narrow default cuts to "Sys…".
    if (auto* splitter = dialog_->findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({180, 420});
    return *dialog_;
}

void GameFileDialog::NamePlaces() {
    auto* sidebar = dialog_->findChild<QListView*>(QStringLiteral("sidebar"));
    if (sidebar == nullptr)
        return;
    QAbstractItemModel& model = *sidebar->model();
    // The first two places are the root and the home folder; the game folders follow.
    for (int row = 0; row < placeNames_.size() && row + 2 < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row + 2, 0);
        if (index.data(Qt::DisplayRole).toString() != placeNames_[row])
            model.setData(index, placeNames_[row], Qt::DisplayRole);
    }
}

void GameFileDialog::FitSidebar() {
    auto* sidebar = dialog_->findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog_->findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sidebar == nullptr || splitter == nullptr)
        return;
    const QFontMetrics metrics(sidebar->font());
    int widest = 0;
    for (const QString& name : placeNames_)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // The name beside its icon, with the list's margins and room for a scroll bar.
    const int sidebarWidth =
        std::max(180, widest + sidebar->iconSize().width() + 16 +
                          sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int filesWidth = 420;
    const int extra = sidebarWidth + filesWidth + splitter->handleWidth() - splitter->width();
    if (extra > 0)
        dialog_->resize(dialog_->width() + extra, dialog_->height());
    splitter->setSizes({sidebarWidth, std::max(filesWidth, splitter->width() - sidebarWidth)});
}

const std::vector<discovery::FoundFile>& GameFileDialog::FoundFiles() {
    if (!found_)
        found_ = discovery::FindGameFiles();
    return *found_;
}

std::optional<QString> GameFileDialog::Pick(const common::PickerDescription& picker,
                                            const QString& filter, const QString& fieldText) {
    QFileDialog& dialog = Dialog();
    const QString home = QDir::homePath();
    QList<QUrl> places{QUrl::fromLocalFile(QDir::rootPath()), QUrl::fromLocalFile(home)};
    // One place per folder, named in the program's language (common::PlaceLabels).
    std::vector<discovery::FoundFile> placed;
    for (const discovery::FoundFile& file : FoundFiles()) {
        const QString folder =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.path))).absolutePath();
        const QUrl url = QUrl::fromLocalFile(folder);
        if (places.contains(url))
            continue;
        places << url;
        placed.push_back(file);
    }
    QStringList placeNames;
    for (const std::string& label : common::PlaceLabels(placed))
        placeNames << QString::fromStdString(label);
    dialog.setSidebarUrls(places);
    placeNames_ = placeNames;
    NamePlaces();
    FitSidebar();
    const std::string start = common::PickerStartFolder(
        picker, FileSystemPath(fieldText), FoundFiles(),
        [](const std::string& path) { return discovery::platform::IsFolder(path); });
    if (!start.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(start)));
    dialog.setNameFilter(filter);
    dialog.selectFile(QString::fromUtf8(picker.proposedName.data(),
                                        static_cast<qsizetype>(picker.proposedName.size())));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return FieldTextOfDialogPath(files.front());
}

} // namespace quillmere::ui::qt
