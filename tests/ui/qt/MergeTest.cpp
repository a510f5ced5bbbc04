// "Добавить в torvix.ini…" driven as a user drives it: a run, Ctrl+S or the box's context menu or
// a file dropped onto the box, the picker, the confirmation and the box that says what happened.
// The file written is compared with what the command line's --merge writes.

#include "cli/MergeCommand.h"
#include "cli/StreamOutputList.h"
#include "tests/GameFixtures.h"
#include "tests/conversion/TempFolder.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/Application.h"
#include "ui/qt/Memo.h"
#include "ui/qt/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace quillmere::ui::qt;
using quillmere::testing::ExclusiveLock;
using quillmere::testing::GameFixture;
using quillmere::testing::ModalSequence;
using quillmere::testing::WriteFile;

namespace {

// A torvix.ini as Torvix writes it (CR LF), holding one of the fixture's entries already.
const QByteArray kTorvixIni = QByteArrayLiteral("[Main]\r\nWindow=1\r\n\r\n[Address]\r\n"
                                                "10.0.0.5:778,u4=1,,,,\r\n"
                                                "; my own\r\n"
                                                "66.85.80.155:7798,ut=1,,,,\r\n"
                                                "\r\n[Filters]\r\nHide=0\r\n");

// A file that is missing or cannot be opened gives the same empty array as an empty file.
// Comparing the result with kTorvixIni, which is not empty, therefore also proves that the file
// exists.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest calls init and cleanup around each test and each data row, so a test starts with a new
// window, a window without a run behind it, and a freshly written torvix.ini. Within a test the
// order is Run, then State, then a ModalSequence that holds the answers to the coming dialogs,
// then the command. The sequence has to exist first, because the command does not return until its
// dialogs are closed.
class MergeTest final : public QObject {
    Q_OBJECT

  public:
    MergeTest() = default;
    Q_DISABLE_COPY_MOVE(MergeTest)

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlSAddsWhatTheCommandLineAdds();
    void contextMenuOffersTheCommandAfterARun();
    void cancelLeavesTheFileUntouched_data();
    void cancelLeavesTheFileUntouched();
    void heldOpenFileShowsTheErrorBoxAndWritesNothing();
    void droppedTorvixIniLeadsToTheConfirmation();
    void nothingToMergeBeforeARun();

  private:
    // Gives null when the form has no child of type T with that object name. The tests use the
    // result at once, so names and types have to follow the form's.
    template <typename T> T* Find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    // Runs the conversion of the UT2004 and UT99 fixtures, with the focus left in the UT2004 field.
    void Run();
    void PressCtrlS();
    // What the file is now: its bytes, inode and modification time.
    struct FileState {
        QByteArray bytes;
        // A file replaced by another of the same name gets a different inode, even when the bytes
        // are equal.
        ino_t inode = 0;
        // Catches a rewrite in place with the same bytes, which neither the content nor the inode
        // would show.
        timespec modified{};
        bool backup = false;
    };
    FileState State() const;
    void ExpectUntouched(const FileState& before) const;
    // The keyboard is where it was before the command: in the UT2004 field.
    void ExpectFocusBack() const;

    QTemporaryDir home_;
    // Keeps one path for the whole run of the class, while init fills it and cleanup empties it.
    QTemporaryDir folder_;
    std::unique_ptr<TForm1> form_;
    QString torvix_;
};

void MergeTest::initTestCase() {
    QVERIFY(home_.isValid());
    // HOME has to point at the empty folder before the application is prepared and a form is
    // built, so that nothing is looked up in the home folder of whoever runs the test. The two
    // variables cleared next could lead out of it again.
    qputenv("HOME", QFile::encodeName(home_.path()));
    qunsetenv("WINEPREFIX");
    qunsetenv("XDG_DATA_HOME");
    PrepareApplication();
}

void MergeTest::init() {
    QVERIFY(folder_.isValid());
    // WriteFile gives the path it wrote, or an empty string on failure, so the check stops a test
    // that would otherwise run without its fixture.
    QVERIFY(!WriteFile(folder_.path(), QStringLiteral("UT2004/System/UT2004.ini"),
                       QByteArray::fromStdString(GameFixture("UT2004.ini")))
                 .isEmpty());
    QVERIFY(!WriteFile(folder_.path(), QStringLiteral("UT/System/UnrealTournament.ini"),
                       QByteArray::fromStdString(GameFixture("UnrealTournament.ini")))
                 .isEmpty());
    torvix_ = WriteFile(folder_.path(), QStringLiteral("Torvix/torvix.ini"), kTorvixIni);
    QVERIFY(!torvix_.isEmpty());
    form_ = std::make_unique<TForm1>();
    form_->show();
    // PressCtrlS sends its key to the window handle, which a widget has once it has been shown.
    // Activation is asked for after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MergeTest::cleanup() {
    // The window goes first, so that no form is left pointing at files that are being deleted.
    form_.reset();
    // This removes the folder itself along with its content. The QTemporaryDir still holds the
    // path, so the folder is made again there for the next init.
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
}

// The QCOMPARE in here returns from Run and not from the test that called it. After a mismatch the
// test is marked as failed, but its remaining lines still run.
void MergeTest::Run() {
    auto* ut2004 = Find<QLineEdit>("LabeledEdit1");
    ut2004->setText(folder_.filePath(QStringLiteral("UT2004/System")));
    Find<QLineEdit>("LabeledEdit2")->setText(folder_.filePath(QStringLiteral("UT/System")));
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    // The UT2004 fixture gives the two u4=1 lines and the UT99 fixture the ut=1 line. The tests
    // below count on these three entries, of which kTorvixIni already holds the first.
    QCOMPARE(
        Find<QPlainTextEdit>("Memo1")->toPlainText(),
        QStringLiteral("10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"));
    // Clicking the button can move the focus to it. Putting it in the UT2004 field gives
    // ExpectFocusBack a known place to compare with.
    ut2004->setFocus(Qt::TabFocusReason);
}

void MergeTest::PressCtrlS() {
    // The offscreen platform does not give the window the activation back after a dialog, as a
    // desktop does.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Through the window, as a key press from the system arrives: shortcuts are looked up there.
    QTest::keyClick(form_->windowHandle(), Qt::Key_S, Qt::ControlModifier);
}

MergeTest::FileState MergeTest::State() const {
    FileState state;
    state.bytes = Read(torvix_);
    struct stat status {};
    // When stat fails, the inode stays 0 and the time stays zero, so a file that has vanished
    // differs from the state taken while it was there.
    if (stat(QFile::encodeName(torvix_).constData(), &status) == 0) {
        state.inode = status.st_ino;
        state.modified = status.st_mtim;
    }
    state.backup = QFileInfo::exists(torvix_ + QStringLiteral(".bak"));
    return state;
}

void MergeTest::ExpectUntouched(const FileState& before) const {
    const FileState now = State();
    QCOMPARE(now.bytes, before.bytes);
    QCOMPARE(now.inode, before.inode);
    // A timespec has no comparison of its own, so both parts are compared. The nanoseconds matter
    // because a rewrite can fall within the same second.
    QCOMPARE(now.modified.tv_sec, before.modified.tv_sec);
    QCOMPARE(now.modified.tv_nsec, before.modified.tv_nsec);
    // The backup has to be absent whatever the earlier state says about it.
    QVERIFY(!now.backup);
    // The folder may hold torvix.ini and nothing else. This finds a leftover temporary file under
    // any name, hidden ones included.
    QCOMPARE(QDir(QFileInfo(torvix_).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void MergeTest::ExpectFocusBack() const {
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The window's own focus, which the keys reach whenever the window is active (the offscreen
    // platform does not hand the activation back by itself).
    QCOMPARE(form_->focusWidget(), Find<QWidget>("LabeledEdit1"));
}

void MergeTest::ctrlSAddsWhatTheCommandLineAdds() {
    // Run comes before the copy is made, and both merges start from the bytes of kTorvixIni. The
    // three entries passed below are the lines Run has just checked, so a difference in the
    // results can come from the window's way of merging alone.
    Run();
    // The command line's merge of the same entries into a copy of the same file.
    const QString copy = WriteFile(folder_.path(), QStringLiteral("copy/torvix.ini"), kTorvixIni);
    quillmere::cli::StreamOutputList out(stdout, quillmere::cli::ControlBytes::kRaw);
    QCOMPARE(quillmere::cli::MergeIntoTorvixFile(
                 QFile::encodeName(copy).toStdString(),
                 {"10.0.0.5:778,u4=1,,,,", "10.0.0.6:7778,u4=1,,,,", "10.0.0.7:7778,ut=1,,,,"},
                 false, out),
             0);

    // The steps fill these while the dialogs are open, and the checks wait until PressCtrlS is
    // back. A QCOMPARE inside a step would leave just the lambda, not the test.
    QString title;
    QStringList filters;
    QString summary;
    QString lines;
    bool addIsDefault = false;
    QString result;
    ModalSequence sequence({
        {QStringLiteral("OpenDialog2"),
         [&](QWidget& modal) {
             auto& dialog = static_cast<QFileDialog&>(modal);
             title = dialog.windowTitle();
             filters = dialog.nameFilters();
             dialog.selectFile(torvix_);
             // QFileDialog declares accept as protected. Through QDialog it is public, and the
             // virtual call still reaches the file dialog's own version.
             static_cast<QDialog&>(dialog).accept();
         }},
        {QStringLiteral("ConfirmMerge"),
         [&](QWidget& modal) {
             summary = modal.findChild<QLabel*>(QStringLiteral("Label1"))->text();
             lines = modal.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
             auto* add = modal.findChild<QPushButton*>(QStringLiteral("Button1"));
             // Return is to add the entries with no other key pressed, so the button has to be the
             // default one and hold the focus as well.
             addIsDefault = add->isDefault() && modal.focusWidget() == add &&
                            add->text() == QStringLiteral("Добавить");
             QTest::keyClick(&modal, Qt::Key_Return);
         }},
        {QStringLiteral("MergeResult"),
         [&](QWidget& modal) {
             result = static_cast<QMessageBox&>(modal).text();
             QTest::keyClick(&modal, Qt::Key_Return);
         }},
    });
    PressCtrlS();

    QCOMPARE(sequence.Met(),
             (QStringList{QStringLiteral("OpenDialog2"), QStringLiteral("ConfirmMerge"),
                          QStringLiteral("MergeResult")}));
    QCOMPARE(title, QStringLiteral("Выберите файл torvix.ini"));
    // The bracketed pairs make the pattern match any case, so a TORVIX.INI is listed on a
    // case-sensitive file system too.
    QCOMPARE(filters,
             (QStringList{QStringLiteral("torvix.ini ([Tt][Oo][Rr][Vv][Ii][Xx].[Ii][Nn][Ii])"),
                          QStringLiteral("Все файлы (*)")}));
    QCOMPARE(summary, QStringLiteral(
                          "Новых записей: 2. Уже есть в torvix.ini: 1. Повторов в списках игр: 0.\n"
                          "Они будут добавлены в секцию [Address]:"));
    QCOMPARE(lines, QStringLiteral("10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"));
    QVERIFY(addIsDefault);
    QCOMPARE(result,
             QStringLiteral("Добавлено записей: 2. Прежний файл сохранён как torvix.ini.bak."));
    QCOMPARE(Read(torvix_), Read(copy));
    // The new lines belong at the end of [Address], before the blank line that parts it from
    // [Filters], and they take the file's CR LF.
    QVERIFY(Read(torvix_).contains("10.0.0.7:7778,ut=1,,,,\r\n\r\n[Filters]"));
    QCOMPARE(Read(torvix_ + QStringLiteral(".bak")), kTorvixIni);
    // The keyboard is where it was.
    ExpectFocusBack();

    // Again: nothing is new now, and the file is left alone.
    const FileState merged = State();
    // ExpectUntouched accepts no backup and no second file in the folder, so the first merge's
    // .bak has to go. If it appears again, the second merge made it.
    QFile::remove(torvix_ + QStringLiteral(".bak"));
    ModalSequence again({
        {QStringLiteral("OpenDialog2"),
         [&](QWidget& modal) {
             static_cast<QFileDialog&>(modal).selectFile(torvix_);
             static_cast<QDialog&>(modal).accept();
         }},
        {QStringLiteral("MergeResult"),
         [&](QWidget& modal) {
             result = static_cast<QMessageBox&>(modal).text();
             static_cast<QMessageBox&>(modal).accept();
         }},
    });
    PressCtrlS();
    // With nothing new to add, the confirmation is skipped and the result box follows the picker
    // directly.
    QCOMPARE(again.Met(),
             (QStringList{QStringLiteral("OpenDialog2"), QStringLiteral("MergeResult")}));
    QCOMPARE(result, QStringLiteral("Все записи уже есть в torvix.ini; файл не изменён."));
    FileState unchanged = merged;
    unchanged.backup = false;
    // Inode and time are compared too, so writing the same content again would also fail here.
    ExpectUntouched(unchanged);
}

void MergeTest::contextMenuOffersTheCommandAfterARun() {
    auto* memo = Find<QPlainTextEdit>("Memo1");
    // Shift+F10 goes to the window, which passes it to the focused widget, so the box needs the
    // focus first. The QPointer turns null by itself if the menu is deleted.
    const auto openMenu = [&] {
        memo->setFocus();
        QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        return QPointer<QMenu>(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    };
    QPointer<QMenu> menu = openMenu();
    QVERIFY(menu != nullptr);
    QAction* last = menu->actions().back();
    QCOMPARE(last->text(), QStringLiteral("Добавить в torvix.ini…"));
    QVERIFY(!last->isEnabled());
    // An open popup takes the mouse and the keys, so it has to be closed before Run clicks the
    // button.
    menu->close();

    Run();
    menu = openMenu();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    // After Qt's own items for a read-only box, behind a separator.
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("edit-copy")) != nullptr);
    // Guards the index size() - 2 below: at least one item of Qt's, the separator and the command.
    QVERIFY(actions.size() >= 3);
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.back()->text(), QStringLiteral("Добавить в torvix.ini…"));
    QCOMPARE(actions.back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(actions.back()->isEnabled());

    bool pickerCame = false;
    ModalSequence sequence({{QStringLiteral("OpenDialog2"), [&](QWidget& modal) {
                                 pickerCame = true;
                                 static_cast<QDialog&>(modal).reject();
                             }}});
    // The picker opens and is rejected inside this call, so pickerCame is settled on the next
    // line. Triggering the action does not close the popup as a click on it would, hence the close
    // afterwards.
    actions.back()->trigger();
    QVERIFY(pickerCame);
    if (menu)
        menu->close();
}

void MergeTest::cancelLeavesTheFileUntouched_data() {
    // The value selects the branch in the steps below. With "picker" the command ends at the first
    // dialog, and the other three rows go on to the confirmation.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel at the picker") << QStringLiteral("picker");
    QTest::newRow("Escape at the confirmation") << QStringLiteral("escape");
    QTest::newRow("the confirmation's Отмена, by Tab and Space") << QStringLiteral("button");
    QTest::newRow("the confirmation's close box") << QStringLiteral("close");
}

void MergeTest::cancelLeavesTheFileUntouched() {
    QFETCH(QString, how);
    Run();
    const FileState before = State();
    std::vector<ModalSequence::Step> steps{{QStringLiteral("OpenDialog2"), [&](QWidget& modal) {
                                                auto& dialog = static_cast<QFileDialog&>(modal);
                                                if (how == QStringLiteral("picker")) {
                                                    QTest::keyClick(&dialog, Qt::Key_Escape);
                                                    return;
                                                }
                                                dialog.selectFile(torvix_);
                                                static_cast<QDialog&>(dialog).accept();
                                            }}};
    if (how != QStringLiteral("picker"))
        steps.push_back({QStringLiteral("ConfirmMerge"), [&](QWidget& modal) {
                             if (how == QStringLiteral("escape")) {
                                 QTest::keyClick(&modal, Qt::Key_Escape);
                             } else if (how == QStringLiteral("button")) {
                                 // The focus starts on Добавить, so a single Tab has to reach
                                 // Отмена.
                                 QTest::keyClick(modal.focusWidget(), Qt::Key_Tab);
                                 auto* cancel = modal.focusWidget();
                                 // Checked before the cast: if Tab landed elsewhere, the lambda
                                 // returns here and the widget is not treated as a button.
                                 QCOMPARE(cancel->objectName(), QStringLiteral("Button2"));
                                 QCOMPARE(static_cast<QPushButton*>(cancel)->text(),
                                          QStringLiteral("Отмена"));
                                 QTest::keyClick(cancel, Qt::Key_Space);
                             } else {
                                 modal.close();
                             }
                         }});
    ModalSequence sequence(std::move(steps));
    PressCtrlS();
    // The picker row meets one dialog and the others two, with no result box after a cancel.
    QCOMPARE(sequence.Met().size(), how == QStringLiteral("picker") ? 1 : 2);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    ExpectUntouched(before);
    ExpectFocusBack();
}

void MergeTest::heldOpenFileShowsTheErrorBoxAndWritesNothing() {
    Run();
    const FileState before = State();
    // Stands in for a running Torvix and is held until the test ends. The state is taken before
    // it, and ExpectUntouched reads the file while the lock is still in place.
    const ExclusiveLock torvixRunning(QFile::encodeName(torvix_).toStdString());
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalSequence sequence({
        {QStringLiteral("OpenDialog2"),
         [&](QWidget& modal) {
             static_cast<QFileDialog&>(modal).selectFile(torvix_);
             static_cast<QDialog&>(modal).accept();
         }},
        {QString(),
         [&](QWidget& modal) {
             auto& box = static_cast<QMessageBox&>(modal);
             text = box.text();
             icon = box.icon();
             box.accept();
         }},
    });
    PressCtrlS();
    QCOMPARE(sequence.Met().size(), 2);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, QDir::toNativeSeparators(torvix_) +
                       QStringLiteral(":\nI/O error 32.\nФайл открыт другой программой или "
                                      "изменился при чтении: закройте Torvix и повторите.\n"
                                      "Файл не изменён."));
    ExpectUntouched(before);
    ExpectFocusBack();
}

void MergeTest::droppedTorvixIniLeadsToTheConfirmation() {
    Run();
    auto* memo = Find<QPlainTextEdit>("Memo1");
    // The drag events keep a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(torvix_)});
    const QPoint at = memo->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A scroll area gets its drag events through the viewport. A drop sent by hand does not depend
    // on the enter event, so its acceptance is checked separately.
    QApplication::sendEvent(memo->viewport(), &enter);
    QVERIFY(enter.isAccepted());

    QString lines;
    ModalSequence sequence({
        {QStringLiteral("ConfirmMerge"),
         [&](QWidget& modal) {
             lines = modal.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
             modal.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
         }},
        {QStringLiteral("MergeResult"),
         [](QWidget& modal) { static_cast<QDialog&>(modal).accept(); }},
    });
    // The dropped file takes the place of the picker, so the first dialog is the confirmation.
    // Both dialogs are over when sendEvent returns.
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &drop);

    QCOMPARE(sequence.Met(),
             (QStringList{QStringLiteral("ConfirmMerge"), QStringLiteral("MergeResult")}));
    QCOMPARE(lines, QStringLiteral("10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"));
    QCOMPARE(Read(torvix_ + QStringLiteral(".bak")), kTorvixIni);
    // The box's text is the run's, not the dropped file's name.
    QCOMPARE(
        memo->toPlainText(),
        QStringLiteral("10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n"));
}

void MergeTest::nothingToMergeBeforeARun() {
    const FileState before = State();
    {
        // No dialog is expected. The step is there so that a picker that does open is closed again
        // and fails the check, where it would otherwise block the test.
        ModalSequence sequence({{QStringLiteral("OpenDialog2"),
                                 [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); }}});
        PressCtrlS();
        // A dropped file is not taken either.
        auto* memo = Find<QPlainTextEdit>("Memo1");
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(torvix_)});
        QDragEnterEvent enter(memo->viewport()->rect().center(), Qt::CopyAction, &mime,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(sequence.Met().isEmpty());
        ExpectUntouched(before);
    }

    // Nor after a run that a failure cut short: the Q3 file is held open by another program.
    Run();
    const QString q3 = folder_.filePath(QStringLiteral("UT2004/System/UT2004.ini"));
    // This is the same UT2004.ini that lies in the first field's folder, so the lock below covers
    // it for both fields.
    Find<QLineEdit>("LabeledEdit3")->setText(q3);
    const ExclusiveLock held(QFile::encodeName(q3).toStdString());
    ModalSequence errorBox(
        {{QString(), [](QWidget& modal) { static_cast<QDialog&>(modal).accept(); }}});
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(errorBox.Met().size(), 1);
    ModalSequence none({{QStringLiteral("OpenDialog2"),
                         [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); }}});
    PressCtrlS();
    QVERIFY(none.Met().isEmpty());
}

QTEST_MAIN(MergeTest)
#include "MergeTest.moc"
