#include "ui/qt/Unit1.h"

#include "ui/common/ErrorBox.h"
#include "ui/common/WindowDescription.h"
#include "ui/qt/Application.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/MemoOutputList.h"
#include "ui/qt/NoticeColour.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit2.h"
#include "ui_Unit1.h"

#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"
#include "discovery/GameFinder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <exception>
#include <new>
#include <string>

namespace quillmere::ui::qt {

namespace {

// A picker's filter as the dialog takes it: the display name, which itself ends in a pattern in
// brackets, then the pattern the dialog lists by. The dialog hides the last brackets only
// (HideNameFilterDetails), so the user reads "Ini files (*.ini)" while only the game's own file is
// listed, in any letter case, as the games find it.
QString PickerFilter(std::string_view button) {
    const auto latin1 = [](std::string_view text) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    for (const common::PickerDescription& picker : common::kPickers)
        if (picker.button == button)
            return QStringLiteral("%1 (%2)").arg(latin1(picker.filterName),
                                                 IgnoringCasePattern(latin1(picker.filterPattern)));
    return {};
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    PinFontsToPixels(*this);
    // The entries need no shaping (no ligatures or kerning in a fixed-width font): without it a
    // box of one 5 MiB line lays out in a fraction of the time.
    QFont memoFont = ui_->Memo1->font();
    memoFont.setStyleStrategy(QFont::PreferNoShaping);
    ui_->Memo1->setFont(memoFont);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    CentreOnWorkArea(*this);
    ColourNotice();

    // Outside a dialog Qt's buttons take only Space; users of Windows press Enter too. An
    // auto-default button clicks on Enter and on the keypad's Enter while it has the focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    About_ = new TAbout(this);

    for (QWidget* withMenu : std::initializer_list<QWidget*>{ui_->Memo1, ui_->LabeledEdit1,
                                                             ui_->LabeledEdit2, ui_->LabeledEdit3})
        withMenu->installEventFilter(this);

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    // A dropped file or folder fills a field as its picker would.
    const auto fillGameFolder = [](LabeledEdit* field) {
        return
            [field](const QString& path) { field->setText(GameFolderText(path, IsFolder(path))); };
    };
    connect(ui_->LabeledEdit1, &LabeledEdit::pathDropped, this, fillGameFolder(ui_->LabeledEdit1));
    connect(ui_->LabeledEdit2, &LabeledEdit::pathDropped, this, fillGameFolder(ui_->LabeledEdit2));
    connect(ui_->LabeledEdit3, &LabeledEdit::pathDropped, this, [this](const QString& path) {
        if (!IsFolder(path))
            ui_->LabeledEdit3->setText(QDir::toNativeSeparators(path));
    });
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    MemoOutputList list(*ui_->Memo1);
    try {
        conversion::ConvertFavorites(FileSystemPath(ui_->LabeledEdit1->text()),
                                     FileSystemPath(ui_->LabeledEdit2->text()),
                                     FileSystemPath(ui_->LabeledEdit3->text()), list);
        list.Show();
    } catch (const std::exception& failure) {
        // The entries read before the failure stay, and are in view while the box is up. After
        // running out of memory, showing them may run out too: the box must come all the same.
        const QString text =
            QString::fromStdU16String(common::ErrorBoxMessage(conversion::FailureMessage(failure)));
        try {
            list.Show();
        } catch (const std::bad_alloc&) {
        }
        ShowErrorBox(text);
    }
}

void TForm1::Button2Click() {
    if (const auto path = PickFile(discovery::Game::kUT2004, PickerFilter("Button2"),
                                   QStringLiteral("UT2004.ini")))
        ui_->LabeledEdit1->setText(GameFolderText(*path, false));
}

void TForm1::Button3Click() {
    if (const auto path = PickFile(discovery::Game::kUT99, PickerFilter("Button3"),
                                   QStringLiteral("UnrealTournament.ini")))
        ui_->LabeledEdit2->setText(GameFolderText(*path, false));
}

void TForm1::Button4Click() {
    if (const auto path =
            PickFile(discovery::Game::kQ3, PickerFilter("Button4"), QStringLiteral("q3config.cfg")))
        ui_->LabeledEdit3->setText(QDir::toNativeSeparators(*path));
}

void TForm1::Button5Click() {
    About_->exec();
}

QFileDialog& TForm1::Dialog() {
    if (OpenDialog1 != nullptr)
        return *OpenDialog1;
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setOption(QFileDialog::ReadOnly);
    // The filter's patterns stay out of sight: the list shows "Ini files (*.ini)" while only the
    // game's own file is listed.
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    // Qt's own dialog on every desktop: a desktop's native one would leave out the games' places
    // and hide their dot-folders again.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // The games keep their files in dot-folders of the home folder (~/.ut2004/System, ...).
    OpenDialog1->setFilter(OpenDialog1->filter() | QDir::Hidden);
    // Ctrl+H hides and shows them again, as in the desktops' own file dialogs.
    auto* toggleHidden = new QAction(OpenDialog1);
    toggleHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    toggleHidden->setShortcutContext(Qt::WindowShortcut);
    connect(toggleHidden, &QAction::triggered, OpenDialog1,
            [dialog = OpenDialog1] { dialog->setFilter(dialog->filter() ^ QDir::Hidden); });
    OpenDialog1->addAction(toggleHidden);
    OpenDialog1->setSizeGripEnabled(true);
    // The sidebar names its places after their folders again whenever the folders' model
    // reports a change (as it does once it has looked at them): the games' names are put back.
    if (auto* sidebar = OpenDialog1->findChild<QListView*>(QStringLiteral("sidebar")))
        connect(sidebar->model(), &QAbstractItemModel::dataChanged, OpenDialog1,
                [this] { NamePlaces(); });
    // Room in the sidebar for the games' folder names, which Qt's narrow default cuts to "Sys…".
    if (auto* splitter = OpenDialog1->findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({180, 420});
    return *OpenDialog1;
}

void TForm1::NamePlaces() {
    auto* sidebar = OpenDialog1->findChild<QListView*>(QStringLiteral("sidebar"));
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

const std::vector<discovery::FoundFile>& TForm1::FoundFiles() {
    if (!found_)
        found_ = discovery::FindGameFiles();
    return *found_;
}

std::optional<QString> TForm1::PickFile(discovery::Game game, const QString& filter,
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
    placeNames_ = placeNames;
    NamePlaces();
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

void TForm1::ShowErrorBox(const QString& text) {
    const QString title = QGuiApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, this);
    // A short message makes a box narrower than its title bar needs: the window manager would cut
    // the title to "Q…re". Room for the title in a bold font, the window's icon and three title
    // bar buttons keeps it whole.
    QFont bold = box.font();
    bold.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar + 2 * 16;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void TForm1::ColourNotice() {
    // The panel shows the window's own background; the window's palette is the new one already
    // while its children still hold the old.
    const QColor colour = NoticeColour(palette().color(QPalette::Window));
    QPalette palette = ui_->Label1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    ui_->Label1->setPalette(palette);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return QWidget::eventFilter(watched, event);
    // The menu opens at the caret in the box, in the middle of a field.
    QWidget* target = qobject_cast<QWidget*>(watched);
    QPoint at = target->rect().center();
    if (watched == ui_->Memo1) {
        target = ui_->Memo1->viewport();
        at = ui_->Memo1->cursorRect().center();
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
    return true;
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A desktop switching between light and dark sends the new palette while the window is open.
    if (event->type() == QEvent::PaletteChange)
        ColourNotice();
}

} // namespace quillmere::ui::qt
