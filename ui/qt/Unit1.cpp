#include "ui/qt/Unit1.h"

#include "ui/common/ErrorBox.h"
#include "ui/qt/Application.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/MemoOutputList.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit2.h"
#include "ui_Unit1.h"

#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <new>
#include <string>

namespace quillmere::ui {

namespace {

// A field's text as the file system expects the bytes of a path.
std::string FileSystemText(const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString IniFilter(const QString& fileName) {
    return QStringLiteral("Ini files (*.ini) (%1)").arg(IgnoringCasePattern(fileName));
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), OpenDialog1(new QFileDialog(this)) {
    ui_->setupUi(this);
    PinFontsToPixels(*this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    CentreOnScreen(*this);

    // The filter's patterns stay out of sight: the list shows "Ini files (*.ini)" while only the
    // game's own file is listed.
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setOption(QFileDialog::ReadOnly);
    OpenDialog1->setOption(QFileDialog::HideNameFilterDetails);
    OpenDialog1->setSizeGripEnabled(true);

    About = new TAbout(this);

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    // A dropped file or folder fills a field as its picker would.
    const auto fillGameFolder = [](LabeledEdit* field) {
        return [field](const QString& path) {
            field->setText(GameFolderText(path, QFileInfo(path).isDir()));
        };
    };
    connect(ui_->LabeledEdit1, &LabeledEdit::pathDropped, this, fillGameFolder(ui_->LabeledEdit1));
    connect(ui_->LabeledEdit2, &LabeledEdit::pathDropped, this, fillGameFolder(ui_->LabeledEdit2));
    connect(ui_->LabeledEdit3, &LabeledEdit::pathDropped, this, [this](const QString& path) {
        if (!QFileInfo(path).isDir())
            ui_->LabeledEdit3->setText(QDir::toNativeSeparators(path));
    });
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    MemoOutputList list(*ui_->Memo1);
    try {
        conversion::ConvertFavorites(FileSystemText(ui_->LabeledEdit1->text()),
                                     FileSystemText(ui_->LabeledEdit2->text()),
                                     FileSystemText(ui_->LabeledEdit3->text()), list);
        list.Show();
    } catch (const std::exception& failure) {
        // The entries read before the failure stay, and are in view while the box is up. After
        // running out of memory, showing them may run out too: the box must come all the same.
        const QString text = QString::fromStdU16String(
            common::ErrorBoxMessage(conversion::FailureMessage(failure)));
        try {
            list.Show();
        } catch (const std::bad_alloc&) {
        }
        ShowErrorBox(text);
    }
}

void TForm1::Button2Click() {
    if (const auto path =
            PickFile(IniFilter(QStringLiteral("UT2004.ini")), QStringLiteral("UT2004.ini")))
        ui_->LabeledEdit1->setText(GameFolderText(*path, false));
}

void TForm1::Button3Click() {
    if (const auto path = PickFile(IniFilter(QStringLiteral("UnrealTournament.ini")),
                                   QStringLiteral("UnrealTournament.ini")))
        ui_->LabeledEdit2->setText(GameFolderText(*path, false));
}

void TForm1::Button4Click() {
    if (const auto path =
            PickFile(QStringLiteral("Cfg files (*.cfg)"), QStringLiteral("q3config.cfg")))
        ui_->LabeledEdit3->setText(QDir::toNativeSeparators(*path));
}

void TForm1::Button5Click() {
    About->exec();
}

std::optional<QString> TForm1::PickFile(const QString& filter, const QString& proposedName) {
    OpenDialog1->setNameFilter(filter);
    OpenDialog1->selectFile(proposedName);
    if (OpenDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = OpenDialog1->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.front();
}

void TForm1::ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, this);
    box.exec();
}

} // namespace quillmere::ui
