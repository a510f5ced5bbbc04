#include "ui/qt/Unit1.h"

#include "ui/common/ConvertAndReport.h"
#include "ui/common/WindowDescription.h"
#include "ui/qt/Application.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/LabeledEdit.h"
#include "ui/qt/MemoOutputList.h"
#include "ui/qt/NoticeColour.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit2.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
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
    common::ConvertAndReport(
        FileSystemPath(ui_->LabeledEdit1->text()), FileSystemPath(ui_->LabeledEdit2->text()),
        FileSystemPath(ui_->LabeledEdit3->text()), list, [&list] { list.Show(); },
        [this](const std::u16string& text) {
            ShowErrorBox(this, QString::fromStdU16String(text));
        });
}

void TForm1::Button2Click() {
    Pick("Button2", discovery::Game::kUT2004);
}

void TForm1::Button3Click() {
    Pick("Button3", discovery::Game::kUT99);
}

void TForm1::Button4Click() {
    Pick("Button4", discovery::Game::kQ3);
}

void TForm1::Pick(std::string_view button, discovery::Game game) {
    const auto* picker = std::find_if(std::begin(common::kPickers), std::end(common::kPickers),
                                      [button](const auto& p) { return p.button == button; });
    const auto path =
        OpenDialog1_.Pick(game, PickerFilter(*picker), FromUtf8(picker->proposedName));
    if (!path)
        return;
    auto* field = findChild<LabeledEdit*>(FromUtf8(picker->field));
    field->setText(picker->takesFolder ? GameFolderText(*path, false)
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
