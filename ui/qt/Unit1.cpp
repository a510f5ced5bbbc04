#include "ui/qt/Unit1.h"

#include "ui/common/ConvertAndReport.h"
#include "ui/common/FieldNotes.h"
#include "ui/common/KeptEntries.h"
#include "ui/common/PickerStart.h"
#include "ui/common/TorvixMerge.h"
#include "ui/common/WindowDescription.h"
#include "ui/qt/Application.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/LabeledEdit.h"
#include "ui/qt/MemoOutputList.h"
#include "ui/qt/NoticeColour.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"
#include "ui_Unit1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <string_view>

namespace quillmere::ui::qt {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A picker's filter as the dialog takes it: the display name, which itself ends in a pattern in
// brackets, then the pattern the dialog lists by. The dialog hides the last brackets only
// (HideNameFilterDetails), so the user reads "Ini files (*.ini)" while only the game's own file is
// listed, in any letter case, as the games find it.
QString PickerFilter(const common::PickerDescription& picker) {
    return QStringLiteral("%1 (%2)").arg(FromUtf8(picker.filterName),
                                         IgnoringCasePattern(FromUtf8(picker.filterPattern)));
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), OpenDialog1_(*this) {
    ui_->setupUi(this);
    // The fields' captions name the games' files: they come from the window's description.
    for (const common::ControlDescription& control : common::Form1Description().controls) {
        if (control.kind == common::ControlKind::LabeledEdit)
            findChild<LabeledEdit*>(FromUtf8(control.name))->setLabelText(FromUtf8(control.text));
    }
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
    for (const common::PictureDescription& row : common::kPictures) {
        findChild<QLabel*>(FromUtf8(row.picture))
            ->setPixmap(QPixmap(QStringLiteral(":/icons/%1.png").arg(FromUtf8(row.icon))));
    }

    // Outside a dialog Qt's buttons take only Space; users of Windows press Enter too. An
    // auto-default button clicks on Enter and on the keypad's Enter while it has the focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    About_ = new TAbout(this);
    confirm_ = new TConfirmMerge(this);

    // The merge is a command of the whole window (Ctrl+S wherever the focus is) and of the box's
    // context menu; it waits for a run's entries.
    mergeAction_ = new QAction(FromUtf8(common::kMergeCommandText), this);
    mergeAction_->setObjectName(QStringLiteral("MergeAction"));
    mergeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mergeAction_->setShortcutContext(Qt::WindowShortcut);
    mergeAction_->setEnabled(false);
    addAction(mergeAction_);
    ui_->Memo1->AddMenuAction(mergeAction_);
    connect(mergeAction_, &QAction::triggered, this, &TForm1::MergeClick);
    // A torvix.ini dropped onto the box leads to the same confirmation.
    ui_->Memo1->setAcceptDrops(true);
    connect(ui_->Memo1, &Memo::fileDropped, this, &TForm1::MergeInto);

    for (QWidget* withMenu : std::initializer_list<QWidget*>{ui_->Memo1, ui_->LabeledEdit1,
                                                             ui_->LabeledEdit2, ui_->LabeledEdit3})
        withMenu->installEventFilter(this);

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Enter in a path field runs the conversion, as the long button does.
    for (LabeledEdit* field : {ui_->LabeledEdit1, ui_->LabeledEdit2, ui_->LabeledEdit3})
        connect(field, &QLineEdit::returnPressed, this, &TForm1::Button1Click);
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
    lastRun_.reset();
    mergeAction_->setEnabled(false);
    ui_->Memo1->AcceptFileDrops(false);
    MemoOutputList list(*ui_->Memo1);
    common::KeptEntries kept(list);
    const bool finished = common::ConvertAndReport(
        FileSystemPath(ui_->LabeledEdit1->text()), FileSystemPath(ui_->LabeledEdit2->text()),
        FileSystemPath(ui_->LabeledEdit3->text()), kept, [&list] { list.Show(); },
        [this](const std::u16string& text) {
            ShowErrorBox(this, QString::fromStdU16String(text));
        });
    ShowFieldNote();
    // A run cut short by a failure merges nothing, as on the command line.
    if (finished && !kept.Entries().empty()) {
        lastRun_ = kept.Entries();
        mergeAction_->setEnabled(true);
        ui_->Memo1->AcceptFileDrops(true);
    }
}

void TForm1::ShowFieldNote() {
    const std::vector<common::FieldNote> notes = common::FieldNotes(
        FileSystemPath(ui_->LabeledEdit1->text()), FileSystemPath(ui_->LabeledEdit2->text()),
        FileSystemPath(ui_->LabeledEdit3->text()));
    if (notes.empty()) {
        QToolTip::hideText();
        return;
    }
    // One balloon at a time: the first field with a note.
    auto* field = findChild<LabeledEdit*>(FromUtf8(notes.front().field));
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                       QString::fromStdU16String(notes.front().text), field);
}

void TForm1::MergeClick() {
    if (!lastRun_)
        return;
    if (const std::optional<QString> path = PickTorvixIni())
        MergeInto(*path);
}

std::optional<QString> TForm1::PickTorvixIni() {
    QFileDialog dialog(this, FromUtf8(common::kTorvixPickerTitle));
    dialog.setObjectName(QStringLiteral("OpenDialog2"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setNameFilters(
        {QStringLiteral("%1 (%2)").arg(FromUtf8(common::kTorvixFileName),
                                       IgnoringCasePattern(FromUtf8(common::kTorvixFileName))),
         QStringLiteral("%1 (*)").arg(FromUtf8(common::kAllFilesFilterName))});
    if (!torvixFound_)
        torvixFound_ = discovery::FindTorvixIniFiles();
    if (const std::string start = common::TorvixPickerStartFolder(*torvixFound_); !start.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(start)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FieldTextOfDialogPath(dialog.selectedFiles().front());
}

void TForm1::MergeInto(const QString& fieldText) {
    if (!lastRun_)
        return;
    common::MergeIntoTorvixFile(
        FileSystemPath(fieldText), *lastRun_,
        [this](const common::TorvixMerge& merge) {
            return confirm_->Ask(
                QString::fromStdU16String(common::ConfirmationSummary(merge)),
                QString::fromStdU16String(common::ConfirmationLines(merge, u"\n")));
        },
        [this](const std::u16string& text) {
            QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                            QString::fromStdU16String(text), QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("MergeResult"));
            box.exec();
        },
        [this](const std::u16string& text) {
            ShowErrorBox(this, QString::fromStdU16String(text));
        });
}

void TForm1::Button2Click() {
    Pick("Button2");
}

void TForm1::Button3Click() {
    Pick("Button3");
}

void TForm1::Button4Click() {
    Pick("Button4");
}

void TForm1::Pick(std::string_view button) {
    const common::PickerDescription& picker = *common::FindPicker(button);
    auto* field = findChild<LabeledEdit*>(FromUtf8(picker.field));
    const auto path = OpenDialog1_.Pick(picker, PickerFilter(picker), field->text());
    if (!path)
        return;
    field->setText(picker.takesFolder ? GameFolderText(*path, false)
                                      : QDir::toNativeSeparators(*path));
}

void TForm1::Button5Click() {
    About_->exec();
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
