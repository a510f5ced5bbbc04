// The main window driven as a user drives it: typing paths, pressing the buttons, picking files,
// dropping files, and meeting the boxes it opens. The real conversion reads fixture files in a
// temporary folder.

#include "tests/GameFixtures.h"
#include "tests/conversion/TempFolder.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/Application.h"
#include "ui/qt/LabeledEdit.h"
#include "ui/qt/Memo.h"
#include "ui/qt/NoticeColour.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

using namespace quillmere::ui::qt;
using quillmere::testing::ExclusiveLock;
using quillmere::testing::GameFixture;
using quillmere::testing::ModalWatcher;
using quillmere::testing::WriteFile;

namespace {

// The bytes of address space the process holds (VmSize), which RLIMIT_AS limits.
[[maybe_unused]] rlim_t AddressSpaceInUse() {
    // The result feeds RLIMIT_AS in runningOutOfMemoryShowsTheErrorBox, so the unit matters: the
    // kernel gives VmSize in kB, setrlimit takes bytes.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Reads until readLine() gives nothing, which marks the end of the file; a blank line inside
    // it would still hold its line break and not stop the loop.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // For "VmSize:   123456 kB", mid(7) drops the label, trimmed() the padding, and the first
        // word is 123456; shifted left by 10 it becomes 126418944 bytes.
        if (line.startsWith("VmSize:"))
            return static_cast<rlim_t>(line.mid(7).trimmed().split(' ').first().toULongLong())
                   << 10;
    }
    // Zero stands for "not known", as it does when the file cannot be opened. The caller requires
    // a value above zero, so a limit is not computed from it.
    return 0;
}

// These are built during static initialization, before main creates the application object, and
// the tests share them unchanged. They are kept as bytes because the conversion reads files, not
// decoded text.
const QByteArray kUT2004Ini = QByteArray::fromStdString(GameFixture("UT2004.ini"));
const QByteArray kUT99Ini = QByteArray::fromStdString(GameFixture("UnrealTournament.ini"));
const QByteArray kQ3Cfg = QByteArray::fromStdString(GameFixture("q3config.cfg"));

// What the three fixtures give together, in the order of the fields: two UT2004 entries, one UT99
// entry and one Q3 entry, each with its line break. Parts of this list are spelled out again in
// several tests, so a changed fixture entry has to be changed there too.
const QString kAllEntries = QStringLiteral("10.0.0.5:778,u4=1,,,,\n"
                                           "10.0.0.6:7778,u4=1,,,,\n"
                                           "10.0.0.7:7778,ut=1,,,,\n"
                                           "10.0.0.8:27960,q3=1,,,,\n");

} // namespace

// Each test starts with a window of its own and an empty folder_: init builds them and cleanup
// takes them down. A typical test writes fixture files, fills the fields with Type, presses a
// button with Click and reads the box through Memo.
class Form1Test final : public QObject {
    Q_OBJECT

  public:
    Form1Test() = default;
    Q_DISABLE_COPY_MOVE(Form1Test)

  private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function. For a
    // function with a _data partner they run around each row, so no row sees the window or files
    // of the row before.
    void initTestCase();
    void init();
    void cleanup();

    void clickListsTheEntriesInOrder();
    void secondClickGivesTheSameListNotADoubledOne();
    void aHundredThousandEntriesArriveInOneUpdate();
    void entryBytesShowWithoutLoss();
    void lockedFileShowsTheErrorBox_data();
    void lockedFileShowsTheErrorBox();
    void runningOutOfMemoryShowsTheErrorBox();
    void pickersFillTheirFields();
    void cancelledPickerKeepsTheField();
    void droppedPathFillsTheField_data();
    void droppedPathFillsTheField();
    void questionMarkOpensAboutModally();
    void aboutClosesWithTheKeysOfAnOkButton_data();
    void aboutClosesWithTheKeysOfAnOkButton();
    void keyboardSelectsPartOfTheList_data();
    void keyboardSelectsPartOfTheList();
    void typingIntoTheListChangesNothing();
    void longLineIsShownCutWithAMark();
    void longLineCopiesWhole_data();
    void longLineCopiesWhole();
    void contextMenuSpeaksTheUsersLanguage_data();
    void contextMenuSpeaksTheUsersLanguage();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInAPathFieldRunsTheConversion_data();
    void enterInAPathFieldRunsTheConversion();
    void fieldThatGivesNoFileSaysWhyInABalloon();
    void noticeStaysReadableInEveryPalette_data();
    void noticeStaysReadableInEveryPalette();
    void pickersOpenWhereTheGamesKeepTheirFiles_data();
    void pickersOpenWhereTheGamesKeepTheirFiles();
    void folderNamesThatAreNotUtf8StayReadable_data();
    void folderNamesThatAreNotUtf8StayReadable();

  private:
    // Searches the window's whole object tree, so it reaches the About window as well as the
    // widgets on the form. The result is null when the object name or the type does not match.
    template <typename T> T* Find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    void Type(const char* field, const QString& text);
    void Click(const char* button);
    QPlainTextEdit* Memo1() const { return Find<QPlainTextEdit>("Memo1"); }
    // The text as the box shows it: for an entry too long to be shown whole this is the cut line
    // with its mark, not the entry. Tests of long entries therefore compare single blocks and the
    // clipboard.
    QString Memo() const { return Memo1()->toPlainText(); }
    void WriteAllThree();
    // A Q3 file whose second entry is 5 MiB long, read into the box.
    void ShowLongLine();
    // Opens the box's context menu with Shift+F10 and triggers one of its actions.
    void TriggerMenu(const char* action);

    // The fixture files go here. init and cleanup delete the folder itself and make it again under
    // the same path, so the paths computed once in initTestCase stay valid through the run.
    QTemporaryDir folder_;
    // The home folder the pickers look into, empty unless a test fills it.
    QTemporaryDir home_;
    // Owns the window and, through Qt's parent links, its child objects. It is null between
    // cleanup and the next init.
    std::unique_ptr<TForm1> form_;
    // The two UT paths name folders, as those fields expect, while q3_ names the file itself. They
    // are paths only: nothing exists there until a test writes it.
    QString ut2004_;
    QString ut99_;
    QString q3_;
};

// The environment is changed before the first TForm1 exists, so what the window looks up through
// HOME comes from the empty home_ and not from the home of whoever runs the tests.
void Form1Test::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", QFile::encodeName(home_.path()));
    // The games are looked for below this home folder only.
    qunsetenv("WINEPREFIX");
    // With these unset, the XDG rules fall back to .local/share and .config below HOME, which is
    // now home_. A value inherited from the session would lead outside it.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    PrepareApplication();
    QVERIFY(folder_.isValid());
    ut2004_ = folder_.filePath(QStringLiteral("UT2004/System"));
    ut99_ = folder_.filePath(QStringLiteral("UnrealTournament/System"));
    q3_ = folder_.filePath(QStringLiteral("baseq3/q3config.cfg"));
}

// Starts from an empty folder_ even if an earlier test stopped half-way, then waits until the
// window is on screen, since the tests send it mouse and key events right away.
void Form1Test::init() {
    // Qt cannot remove a name that is not UTF-8; the file system's bytes can.
    std::error_code error;
    // encodeName gives the folder's path as the file system's own bytes, and the error_code form
    // reports a failure through its argument instead of throwing out of a Qt slot.
    std::filesystem::remove_all(QFile::encodeName(folder_.path()).toStdString(), error);
    QVERIFY(QDir().mkpath(folder_.path()));
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void Form1Test::cleanup() {
    // The window goes first, so nothing in it still shows or watches the folders when they are
    // deleted below.
    form_.reset();
    std::error_code error;
    std::filesystem::remove_all(QFile::encodeName(folder_.path()).toStdString(), error);
    // Qt's own removal is enough here, because the tests make only plain ASCII names under home_.
    // The folder is made again at once, since HOME keeps pointing at it.
    QDir(home_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(home_.path()));
}

// Replaces the field's text through key events, as a user would. QVERIFY and QCOMPARE return from
// the function they stand in without a value, which is why this helper and the others that use
// them return void.
void Form1Test::Type(const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(field);
    QVERIFY(edit != nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
    // Makes sure the keys arrived, so that a later mismatch in the list is not caused by a
    // half-typed path. With an empty text this checks that clear() emptied the field.
    QCOMPARE(edit->text(), text);
}

// The button's slot runs inside mouseClick, so a modal window it opens keeps this call from
// returning until that window closes. A test that expects one must have its ModalWatcher in place
// before calling this.
void Form1Test::Click(const char* button) {
    auto* pushButton = Find<QPushButton>(button);
    QVERIFY(pushButton != nullptr);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// Puts the fixtures where ut2004_, ut99_ and q3_ point. init has left folder_ empty, so WriteFile
// is relied on to make the folders in between; an empty result from it counts as a failure.
void Form1Test::WriteAllThree() {
    QVERIFY(!WriteFile(ut2004_, QStringLiteral("UT2004.ini"), kUT2004Ini).isEmpty());
    QVERIFY(!WriteFile(ut99_, QStringLiteral("UnrealTournament.ini"), kUT99Ini).isEmpty());
    QVERIFY(!WriteFile(folder_.path(), QStringLiteral("baseq3/q3config.cfg"), kQ3Cfg).isEmpty());
}

void Form1Test::clickListsTheEntriesInOrder() {
    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    // One UT folder is typed without a closing separator and the other with one; both forms must
    // lead to the file inside.
    Type("LabeledEdit2", ut99_ + QLatin1Char('/'));
    Type("LabeledEdit3", q3_);
    Click("Button1");
    QCOMPARE(Memo(), kAllEntries);

    // Only the Q3 field set: only q3 entries.
    Type("LabeledEdit1", QString());
    Type("LabeledEdit2", QString());
    Click("Button1");
    QCOMPARE(Memo(), QStringLiteral("10.0.0.8:27960,q3=1,,,,\n"));

    // Nothing to read: the list is emptied, and no box comes up.
    Type("LabeledEdit3", QString());
    // The handler does nothing, because the watcher is here just to tell through Met() whether a
    // modal window came up during the click.
    ModalWatcher noBox([](QWidget&) {});
    Click("Button1");
    QVERIFY(Memo().isEmpty());
    QVERIFY(!noBox.Met());
}

void Form1Test::secondClickGivesTheSameListNotADoubledOne() {
    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);
    Click("Button1");
    Click("Button1");
    // A run that added to the box instead of replacing its text would leave eight lines here, not
    // four.
    QCOMPARE(Memo(), kAllEntries);
}

void Form1Test::aHundredThousandEntriesArriveInOneUpdate() {
    constexpr int kCount = 100'000;
    QByteArray ini = "[XInterface.ExtendedConsole]\n";
    for (int i = 0; i < kCount; ++i)
        ini += "Favorites=(ServerID=0,IP=\"10." + QByteArray::number(i / 65536) + "." +
               QByteArray::number(i / 256 % 256) + "." + QByteArray::number(i % 256) +
               "\",Port=7777,QueryPort=" + QByteArray::number(i) + ",ServerName=\"S\")\n";
    QVERIFY(!WriteFile(ut2004_, QStringLiteral("UT2004.ini"), ini).isEmpty());
    Type("LabeledEdit1", ut2004_);

    QPlainTextEdit* memo = Memo1();
    QVERIFY(memo != nullptr);
    // A spy counts from the moment it is built, so it starts right before the click.
    QSignalSpy updates(memo, &QPlainTextEdit::textChanged);
    Click("Button1");

    // One signal means the text was set in one go. Adding entry by entry would signal, and lay the
    // box out, up to 100,000 times.
    QCOMPARE(updates.count(), 1);
    // Every entry ends in a line break, so the box's last line is empty.
    QCOMPARE(memo->blockCount(), kCount + 1);
    QVERIFY(memo->toPlainText().endsWith(QLatin1Char('\n')));
    // Looks at the first and last entries through their blocks; together with the block count this
    // pins both ends of the list without building an expected text of 100,000 lines. The query
    // port 99999 is expected just as the file gives it, though it is above 65535.
    QCOMPARE(memo->document()->findBlockByNumber(0).text(), QStringLiteral("10.0.0.0:0,u4=1,,,,"));
    QCOMPARE(memo->document()->findBlockByNumber(kCount - 1).text(),
             QStringLiteral("10.1.134.159:99999,u4=1,,,,"));
}

// The first name is valid UTF-8 and decodes to four Cyrillic letters; the lone E9 byte in the
// second is not, and must show as é rather than be dropped or replaced.
void Form1Test::entryBytesShowWithoutLoss() {
    // A UTF-8 host name and a Latin-1 one, as the games' files may hold either.
    const QByteArray ini = "Favorites=(IP=\"\xD1\x81\xD0\xB5\xD1\x80\xD0\xB2\",Port=1,"
                           "QueryPort=2,ServerName=\"a\")\n"
                           "Favorites=(IP=\"caf\xE9\",Port=1,QueryPort=3,ServerName=\"b\")\n";
    QVERIFY(!WriteFile(ut2004_, QStringLiteral("UT2004.ini"), ini).isEmpty());
    Type("LabeledEdit1", ut2004_);
    Click("Button1");
    QCOMPARE(Memo(), QStringLiteral("серв:2,u4=1,,,,\ncafé:3,u4=1,,,,\n"));
}

// "locked" chooses the file to lock, and "listAtFailure" is what the box must hold while the error
// is shown and afterwards.
void Form1Test::lockedFileShowsTheErrorBox_data() {
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("listAtFailure");

    QTest::newRow("UT2004.ini locked: nothing read") << QStringLiteral("UT2004") << QString();
    // The files are read in the order of the fields, so when the third one fails, the three
    // entries of the first two are already in the list.
    QTest::newRow("Q3 file locked: UT2004 and UT99 entries stay")
        << QStringLiteral("Q3")
        << QStringLiteral(
               "10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n");
}

void Form1Test::lockedFileShowsTheErrorBox() {
    QFETCH(QString, locked);
    QFETCH(QString, listAtFailure);

    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);
    Click("Button1");
    QCOMPARE(Memo(), kAllEntries); // a full list from before, which the failed run replaces

    // Taken after the first click, which needs to read the same file, and kept to the end of the
    // function, so the second click meets the locked file.
    const ExclusiveLock lock(QFile::encodeName(locked == QStringLiteral("UT2004")
                                                   ? ut2004_ + QStringLiteral("/UT2004.ini")
                                                   : q3_)
                                 .toStdString());

    // What the handler sees is stored here and compared after the click returns. A failed QCOMPARE
    // inside the handler would leave just the handler, possibly with the box still open.
    struct Seen {
        QString kind, title, text, listWhileShown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    ModalWatcher watcher([&](QWidget& modal) {
        // Noted before the cast, so that if some other window comes up, the comparison below names
        // its class.
        seen.kind = QString::fromLatin1(modal.metaObject()->className());
        // Read while the box is still open: the list must already be the failed run's by then, not
        // the full one left over from the first click.
        seen.listWhileShown = Memo();
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            // Ends the box's modal loop, which lets the Click that opened it return.
            box->button(QMessageBox::Ok)->click();
        }
    });
    Click("Button1");

    QVERIFY(watcher.Met());
    QCOMPARE(seen.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("Quillmere"));
    // The box names the file that failed, then why.
    const QString lockedFile =
        locked == QStringLiteral("UT2004") ? ut2004_ + QStringLiteral("/UT2004.ini") : q3_;
    QCOMPARE(seen.text, lockedFile + QStringLiteral("\n\nI/O error 32."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The same list is expected during the box and after it, so closing the box must neither clear
    // nor refill the list.
    QCOMPARE(seen.listWhileShown, listAtFailure);
    QCOMPARE(Memo(), listAtFailure);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Gives the conversion an entry too large for the memory it may use, and expects it to report this
// like a failed read, with the entries read so far kept.
void Form1Test::runningOutOfMemoryShowsTheErrorBox() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit allows");
#else
    // The Q3 file's second setting runs on for 1 GiB (a sparse file), and the run may use only
    // 384 MiB more address space than the window has now.
    WriteAllThree();
    // Appending keeps the fixture's own q3 entry ahead of the endless one, so that entry is read
    // before memory runs out; this is why the full kAllEntries is expected at the end.
    QFile q3(q3_);
    QVERIFY(q3.open(QIODevice::Append));
    QVERIFY(q3.write("seta server3 \"") > 0);
    // Extends the file to 1 << 30 = 1,073,741,824 bytes. The new part reads as zero bytes, and the
    // quote opened above is not closed, so the value runs to the end of the file.
    QVERIFY(q3.resize(qint64{1} << 30));
    q3.close();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);

    QString text;
    // This runs while the limit is still in force, so the message box too has to be built within
    // it.
    ModalWatcher watcher([&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
    rlimit limited = before;
    // Measured as late as possible, after the window is up and the fields are filled, so that the
    // allowance below is left for the conversion and its error box.
    const rlim_t inUse = AddressSpaceInUse();
    QVERIFY(inUse > 0);
    // 384 << 20 is 402,653,184 bytes, well under the 1 GiB value. Only the soft limit is lowered;
    // the hard one stays, which is what lets an ordinary process raise the soft limit again
    // afterwards.
    limited.rlim_cur = inUse + (rlim_t{384} << 20);
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    Click("Button1");
    // Lifted before the checks that follow, because a failed check returns from the function at
    // once and would leave the later tests short of memory.
    QCOMPARE(setrlimit(RLIMIT_AS, &before), 0);

    QVERIFY(watcher.Met());
    QCOMPARE(text, q3_ + QStringLiteral("\n\nOut of memory.")); // the file it ran out on, then why
    QCOMPARE(Memo(), kAllEntries);                              // the entries read before stay
#endif
}

namespace {

// One press of a picker button: what the dialog must offer, what is chosen in it and what the
// field must hold afterwards.
struct PickerCase {
    const char* button;
    const char* field;
    // The last pair of parentheses holds the pattern that does the matching. Its brackets accept
    // either case on a file system that tells them apart: [Uu][Tt]2004.[Ii][Nn][Ii] matches both
    // UT2004.ini and ut2004.ini.
    QString filter;       // as OpenDialog1 holds it
    // With HideNameFilterDetails set, Qt leaves the last parenthesized part out, so the earlier
    // "(*.ini)" or "(*.cfg)" is what remains to be read.
    QString shownFilter;  // as the user reads it in the dialog's list of file types
    QString proposedName; // the name it offers
    QString picked;       // relative to the temporary folder; need not exist
    QString fieldText;    // relative to the temporary folder, "/" separators
};

} // namespace

void Form1Test::pickersFillTheirFields() {
    // The cases run in this order in one window and share one dialog. The UT fields take the
    // folder of the picked file with a closing separator, so UT2004/System/UT2004.ini becomes
    // UT2004/System/, while the Q3 field takes the whole path.
    const PickerCase cases[] = {
        {"Button2", "LabeledEdit1", QStringLiteral("Ini files (*.ini) ([Uu][Tt]2004.[Ii][Nn][Ii])"),
         QStringLiteral("Ini files (*.ini)"), QStringLiteral("UT2004.ini"),
         QStringLiteral("UT2004/System/UT2004.ini"), QStringLiteral("UT2004/System/")},
        {"Button3", "LabeledEdit2",
         QStringLiteral(
             "Ini files (*.ini) "
             "([Uu][Nn][Rr][Ee][Aa][Ll][Tt][Oo][Uu][Rr][Nn][Aa][Mm][Ee][Nn][Tt].[Ii][Nn][Ii])"),
         QStringLiteral("Ini files (*.ini)"), QStringLiteral("UnrealTournament.ini"),
         QStringLiteral("UT/System/UnrealTournament.ini"), QStringLiteral("UT/System/")},
        {"Button4", "LabeledEdit3", QStringLiteral("Cfg files (*.cfg) (*.[Cc][Ff][Gg])"),
         QStringLiteral("Cfg files (*.cfg)"), QStringLiteral("q3config.cfg"),
         QStringLiteral("baseq3/q3config.cfg"), QStringLiteral("baseq3/q3config.cfg")},
        // A second pick replaces the text, and the first button's filter is set again.
        {"Button2", "LabeledEdit1", QStringLiteral("Ini files (*.ini) ([Uu][Tt]2004.[Ii][Nn][Ii])"),
         QStringLiteral("Ini files (*.ini)"), QStringLiteral("UT2004.ini"),
         QStringLiteral("other/ut2004.ini"), QStringLiteral("other/")},
    };
    // The picked files do not exist, but their folders do, as in a file dialog.
    for (const char* sub : {"UT2004/System", "UT/System", "baseq3", "other"})
        QVERIFY(QDir(folder_.path()).mkpath(QString::fromLatin1(sub)));

    for (const PickerCase& c : cases) {
        // Declared inside the loop, so each case starts with blank values and cannot pass on what
        // the case before it saw.
        struct Seen {
            QStringList filters;
            QString shownFilter;
            QString proposedName;
            // Starts at a mode other than the AnyFile expected below, so the check fails if the
            // handler did not fill it in.
            QFileDialog::FileMode mode = QFileDialog::Directory;
            bool detailsHidden = false;
            QString name;
        } seen;
        const QString picked = folder_.filePath(c.picked);
        ModalWatcher watcher([&](QWidget& modal) {
            seen.name = modal.objectName();
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                seen.filters = dialog->nameFilters();
                // selectedFiles() gives full paths, so the folder is cut off before comparing;
                // value(0) gives an empty string when nothing is selected, where an index would be
                // out of range.
                seen.proposedName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                seen.mode = dialog->fileMode();
                seen.detailsHidden = dialog->testOption(QFileDialog::HideNameFilterDetails);
                // "fileTypeCombo" is the object name inside Qt's own widget dialog. A native
                // dialog has no such child, and shownFilter would then stay empty.
                if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    seen.shownFilter = types->currentText();
                dialog->selectFile(picked);
                // accept() is protected in QFileDialog but public in QDialog. The call through the
                // base class still reaches the file dialog's override, since the method is
                // virtual.
                static_cast<QDialog*>(dialog)->accept(); // the OK button
            }
        });
        Click(c.button);

        QVERIFY2(watcher.Met(), c.button);
        QCOMPARE(seen.name, QStringLiteral("OpenDialog1"));
        QCOMPARE(seen.filters, QStringList{c.filter});
        QCOMPARE(seen.proposedName, c.proposedName);
        QCOMPARE(seen.mode, QFileDialog::AnyFile);
        QVERIFY(seen.detailsHidden);
        QCOMPARE(seen.shownFilter, c.shownFilter);
        QCOMPARE(Find<QLineEdit>(c.field)->text(),
                 QDir::toNativeSeparators(folder_.filePath(c.fieldText)));
    }
    QCOMPARE(form_->findChildren<QFileDialog*>().size(), 1); // one dialog serves all three
}

void Form1Test::cancelledPickerKeepsTheField() {
    const std::pair<const char*, const char*> pickers[] = {
        {"Button2", "LabeledEdit1"}, {"Button3", "LabeledEdit2"}, {"Button4", "LabeledEdit3"}};
    for (const auto& [button, field] : pickers) {
        Type(field, QStringLiteral("typed by hand"));
        // reject() is what Cancel and Escape lead to in a dialog.
        ModalWatcher watcher([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
        Click(button);
        QVERIFY2(watcher.Met(), button);
        QCOMPARE(Find<QLineEdit>(field)->text(), QStringLiteral("typed by hand"));
    }
}

// The texts are streamed as plain literals, which Qt Test stores as QString, matching the column
// type.
void Form1Test::droppedPathFillsTheField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dropped");  // relative to the temporary folder
    QTest::addColumn<QString>("expected"); // relative, or "typed by hand" when unchanged

    QTest::newRow("UT2004.ini onto the UT2004 field gives its folder") << "LabeledEdit1"
                                                                       << "UT2004/System/UT2004.ini"
                                                                       << "UT2004/System/";
    QTest::newRow("a folder onto the UT99 field gives the folder") << "LabeledEdit2"
                                                                   << "UnrealTournament/System"
                                                                   << "UnrealTournament/System/";
    QTest::newRow("the Q3 file onto the Q3 field gives the whole path") << "LabeledEdit3"
                                                                        << "baseq3/q3config.cfg"
                                                                        << "baseq3/q3config.cfg";
    QTest::newRow("a folder onto the Q3 field changes nothing") << "LabeledEdit3"
                                                                << "baseq3"
                                                                << "typed by hand";
}

// Sends the field the two events that a drag from a file manager ends in. The starting text shows
// whether the drop replaced it.
void Form1Test::droppedPathFillsTheField() {
    QFETCH(QString, field);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);

    WriteAllThree();
    auto* edit = form_->findChild<LabeledEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("typed by hand"));

    // The drag events keep a pointer to this object and do not own it, so it must outlive both of
    // them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(folder_.filePath(dropped))});
    const QPoint at = edit->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    // Holds for each row, including the folder dropped on the Q3 field: the drag is accepted there
    // too, and it is the drop that leaves the text as it was.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);

    // "typed by hand" doubles as the sign for "unchanged" and is compared as it stands; the other
    // values are completed with the temporary folder.
    QCOMPARE(edit->text(), expected == QStringLiteral("typed by hand")
                               ? expected
                               : QDir::toNativeSeparators(folder_.filePath(expected)));
}

void Form1Test::questionMarkOpensAboutModally() {
    // The About window is already a child of the form before the button is pressed, so its address
    // can be compared with what the watcher meets.
    TAbout* about = form_->findChild<TAbout*>(QStringLiteral("About"));
    QVERIFY(about != nullptr);
    // The second press shows that closing the window merely hid it: the same object must come up
    // again, and the form must still have a single one.
    for (int press = 0; press < 2; ++press) {
        QWidget* met = nullptr;
        bool visible = false;
        ModalWatcher watcher([&](QWidget& modal) {
            met = &modal;
            // Has to be read here, as the window is hidden again by the time Click returns.
            visible = modal.isVisible();
            modal.close(); // the close box
        });
        Click("Button5");
        QVERIFY(watcher.Met()); // Button5Click returned only after the window was closed
        QCOMPARE(met, static_cast<QWidget*>(about)); // the same window every time
        QVERIFY(visible);
        QVERIFY(!about->isVisible());
    }
    QCOMPARE(form_->findChildren<TAbout*>().size(), 1);
}

void Form1Test::aboutClosesWithTheKeysOfAnOkButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt gives the keypad's Enter a code of its own, Key_Enter, along with KeypadModifier; the
    // main key is Key_Return. Code that handles one of them does not get the other for free, hence
    // the two rows.
    QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

// Opens the About window from the keyboard and closes it with the row's key, sent to whichever
// widget has the focus in it.
void Form1Test::aboutClosesWithTheKeysOfAnOkButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);

    auto* button = Find<QPushButton>("Button5");
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    button->setFocus(Qt::TabFocusReason);
    bool closedByKey = false;
    ModalWatcher watcher([&](QWidget& modal) {
        // Where the keyboard's keys go while the window is up.
        QWidget* target = modal.focusWidget() != nullptr ? modal.focusWidget() : &modal;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // keyClick delivers the press and the release before it returns, so a window that is
        // hidden at this point was closed by the key and not by something later.
        closedByKey = !modal.isVisible();
    });
    // Space on the focused button clicks it when the key is released. The call comes back once the
    // About window has been closed.
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(watcher.Met());
    QVERIFY(closedByKey);
    QVERIFY(!Find<TAbout>("About")->isVisible());
}

namespace {

// A key with its modifiers, as a user presses it.
struct Press {
    Qt::Key key;
    // The default lets a plain key be written as {Qt::Key_Right} in the tables below.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// The presses start from the first character of kAllEntries, and "copied" is the exact text the
// clipboard must then hold, line breaks included.
void Form1Test::keyboardSelectsPartOfTheList_data() {
    QTest::addColumn<QList<Press>>("presses"); // after Ctrl+Home
    QTest::addColumn<QString>("copied");

    const auto repeat = [](Press press, int times) { return QList<Press>(times, press); };
    QTest::newRow("Shift+Right thrice")
        << repeat({Qt::Key_Right, Qt::ShiftModifier}, 3) << QStringLiteral("10.");
    // Two steps to the right pass "10" without selecting, so the one selected character is the dot
    // after it.
    QTest::newRow("along two characters, then Shift+Right")
        << QList<Press>{{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right, Qt::ShiftModifier}}
        << QStringLiteral(".");
    QTest::newRow("Shift+End takes the first line")
        << QList<Press>{{Qt::Key_End, Qt::ShiftModifier}}
        << QStringLiteral("10.0.0.5:778,u4=1,,,,");
    QTest::newRow("down a line, Shift+Down twice takes two lines with their breaks")
        << QList<Press>{{Qt::Key_Down},
                        {Qt::Key_Down, Qt::ShiftModifier},
                        {Qt::Key_Down, Qt::ShiftModifier}}
        << QStringLiteral("10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n");
    QTest::newRow("from the end, Shift+Up and Shift+Home")
        << QList<Press>{{Qt::Key_End, Qt::ControlModifier},
                        {Qt::Key_Up, Qt::ShiftModifier},
                        {Qt::Key_Up, Qt::ShiftModifier},
                        {Qt::Key_Home, Qt::ShiftModifier}}
        << QStringLiteral("10.0.0.7:7778,ut=1,,,,\n10.0.0.8:27960,q3=1,,,,\n");
    QTest::newRow("Shift+Page Down runs to the end of a short list")
        << QList<Press>{{Qt::Key_PageDown, Qt::ShiftModifier}} << kAllEntries;
    QTest::newRow("Ctrl+Shift+End")
        << QList<Press>{{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}} << kAllEntries;
    QTest::newRow("Ctrl+End, then Shift+Page Up")
        << QList<Press>{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ShiftModifier}}
        << kAllEntries;
    QTest::newRow("Ctrl+A") << QList<Press>{{Qt::Key_A, Qt::ControlModifier}} << kAllEntries;
}

// Reaches the box, selects and copies by keys alone, and tries both copy shortcuts on the same
// selection.
void Form1Test::keyboardSelectsPartOfTheList() {
    QFETCH(QList<Press>, presses);
    QFETCH(QString, copied);

    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);
    Click("Button1");
    QCOMPARE(Memo(), kAllEntries);

    // Only the keyboard: Tab into the box from the field before it.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Relies on the tab order: LabeledEdit2 has to come right before Memo1.
    Find<QLineEdit>("LabeledEdit2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Memo1()));
    // Puts the caret at the first character, where the rows of the table expect it, wherever the
    // conversion left it.
    QTest::keyClick(Memo1(), Qt::Key_Home, Qt::ControlModifier);
    for (const Press& press : presses)
        QTest::keyClick(Memo1(), press.key, press.modifiers);

    // A marker text, so that a copy which does nothing shows up as "before". It is set again ahead
    // of Ctrl+Insert, as otherwise the result of Ctrl+C would pass for it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(Memo1(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(Memo1(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Tries typing, deleting, cutting, pasting and undoing one after another. The single comparison at
// the end covers the whole series, since a change made by one step would remain visible.
void Form1Test::typingIntoTheListChangesNothing() {
    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Click("Button1");
    const QString shown = Memo();
    QVERIFY(!shown.isEmpty());
    QPlainTextEdit* memo = Memo1();
    memo->setFocus();

    QTest::keyClicks(memo, QStringLiteral("typed"));
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(memo, key);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The whole list is selected first, so a cut or a Delete that worked would empty the box, and
    // a paste would replace the list.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier); // cut
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); // paste
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); // undo of nothing

    QCOMPARE(Memo(), shown);
}

namespace {

// The entries of a Q3 file whose second one runs on for 5 MiB, with bytes of both kinds (UTF-8
// and Latin-1, a no-break space among them) before and after the point where the box cuts it.
const QByteArray& LongValue() {
    // 524,288 repeats of ten digits make 5,242,880 bytes, that is 5 MiB. The literal is split
    // before "end" because a hex escape takes in as many hex digits as follow, and "e" is one. The
    // no-break spaces matter because Qt's toPlainText() turns them into ordinary spaces, and a
    // copy must not.
    static const QByteArray value = "h\xA0" + QByteArray("0123456789").repeated(524'288) +
                                    "caf\xC3\xA9 \xE9\xA0"
                                    "end";
    return value;
}
// These have no line break, so they can be compared with the text of a block directly.
const QString kFirst = QStringLiteral("10.0.0.8:27960,q3=1,,,,");
const QString kThird = QStringLiteral("10.0.0.9:1,q3=1,,,,");
// The long entry as the box's text holds it.
const QString& LongLine() {
    // The value above once decoded: the pair C3 A9 and the lone E9 both become é, and the lone A0
    // a no-break space. With the ending ",q3=1,,,," the line has 2 + 5,242,880 + 10 + 9 =
    // 5,242,901 characters.
    static const QString line = QStringLiteral("h\u00A0") +
                                QStringLiteral("0123456789").repeated(524'288) +
                                QStringLiteral("café é\u00A0end,q3=1,,,,");
    return line;
}
// The list with the long entry whole, as copying everything must give it; the box itself shows
// that line cut.
QString AllThree() {
    return kFirst + QLatin1Char('\n') + LongLine() + QLatin1Char('\n') + kThird + QLatin1Char('\n');
}

} // namespace

// The UT fields stay empty in the new window, so the list holds the three Q3 entries alone.
void Form1Test::ShowLongLine() {
    QVERIFY(!WriteFile(folder_.path(), QStringLiteral("baseq3/q3config.cfg"),
                       "seta server1 \"10.0.0.8:27960\"\nseta server2 \"" + LongValue() +
                           "\"\nseta server3 \"10.0.0.9:1\"\n")
                 .isEmpty());
    Type("LabeledEdit3", q3_);
    Click("Button1");
    // Three entries and the empty line after the last break. The long entry counts as one block,
    // however much of it is shown.
    QCOMPARE(Memo1()->blockCount(), 4);
}

void Form1Test::TriggerMenu(const char* action) {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Memo1()->setFocus();
    // Sent to the window and not to the box, so that Qt itself turns the key into a context menu
    // request for the focused widget. The menu must open without blocking, since it is looked up
    // after this call returns.
    QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    // A QPointer turns null when its object is deleted. Triggering an action may take the menu
    // away, so the pointer is tested again before close().
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    // Looked up by object name and not by the text shown, which depends on the language.
    auto* item = menu->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(item != nullptr, action);
    item->trigger();
    if (menu != nullptr)
        menu->close();
}

// Qt lays a line out in 26.6 fixed-point pixels held in an int: past about 4.6 million characters
// of the box's font the box lost its horizontal scroll bar, and End did not scroll.
void Form1Test::longLineIsShownCutWithAMark() {
    ShowLongLine();
    QPlainTextEdit* memo = Memo1();
    QCOMPARE(memo->document()->findBlockByNumber(0).text(), kFirst);
    QCOMPARE(memo->document()->findBlockByNumber(2).text(), kThird);
    const QString shown = memo->document()->findBlockByNumber(1).text();
    const qsizetype mark = shown.indexOf(u'…');
    QVERIFY2(mark > 0, "no mark");
    // The mark must begin right after the allowed number of characters. In this class Memo is also
    // a method, but in front of :: the compiler looks only for a type or namespace, so this is the
    // class from Memo.h.
    QCOMPARE(mark, Memo::kLongestShownLine);
    // Compares the block's own text, which keeps no-break spaces, so the second character of the
    // line is checked exactly.
    QCOMPARE(shown.left(mark), LongLine().left(mark));
    // The mark tells how many characters are hidden, counted on the whole line of the list, its
    // ",q3=1,,,," ending included, with digits grouped the Russian way.
    QCOMPARE(shown.mid(mark),
             QStringLiteral("… (ещё %1 симв.)")
                 .arg(QLocale(QLocale::Russian).toString(LongLine().size() - mark)));

    // End on the long line scrolls to its end: the mark is in view, the scroll bar at the right.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Down);
    QScrollBar* bar = memo->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible()); // shown from the event loop
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(memo, Qt::Key_End);
    // End goes behind the mark, which is ordinary text in the block as far as the caret is
    // concerned.
    QCOMPARE(memo->textCursor().positionInBlock(), shown.size());
    QVERIFY(bar->value() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    const QRect caret = memo->cursorRect();
    QVERIFY(memo->viewport()->rect().contains(caret.center()));
    // Finds the character at the left edge of the view on the caret's line. It must lie among the
    // last 60 before the mark: further left, the view would not be fully scrolled; at the mark or
    // beyond, none of the entry's own text would be in sight.
    const int leftmost = memo->cursorForPosition(QPoint(1, caret.center().y())).positionInBlock();
    QVERIFY2(leftmost > mark - 60 && leftmost < mark, qPrintable(QString::number(leftmost)));
    QTest::keyClick(memo, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);

    // The menu's Select All and Copy give the entries whole.
    TriggerMenu("select-all");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    TriggerMenu("edit-copy");
    QVERIFY(QGuiApplication::clipboard()->text() == AllThree());
}

// Rows work on a line whose end is replaced by the mark. Where a selection touches the mark, even
// in part, the whole hidden rest of the entry is expected in its place.
void Form1Test::longLineCopiesWhole_data() {
    QTest::addColumn<QList<Press>>("presses"); // after Ctrl+Home
    QTest::addColumn<QString>("copied");

    const auto repeat = [](Press press, int times) { return QList<Press>(times, press); };
    // From the top of the list, one Down puts the caret at column 0 of the long line.
    const QList<Press> down{{Qt::Key_Down}};
    const QString& line = LongLine();
    QTest::newRow("Ctrl+A") << QList<Press>{{Qt::Key_A, Qt::ControlModifier}} << AllThree();
    QTest::newRow("Ctrl+Shift+End")
        << QList<Press>{{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}} << AllThree();
    // The line starts with "h", a no-break space and then the digits from 0, so three steps in,
    // the next five characters are "12345".
    QTest::newRow("inside the shown part")
        << down + repeat({Qt::Key_Right}, 3) + repeat({Qt::Key_Right, Qt::ShiftModifier}, 5)
        << line.mid(3, 5);
    QTest::newRow("Shift+Home back to the line's start")
        << down + repeat({Qt::Key_Right}, 12) + QList<Press>{{Qt::Key_Home, Qt::ShiftModifier}}
        << line.left(12);
    QTest::newRow("from the line before into the shown part")
        << QList<Press>{{Qt::Key_Down, Qt::ShiftModifier}} +
               repeat({Qt::Key_Right, Qt::ShiftModifier}, 4)
        << kFirst + QLatin1Char('\n') + line.left(4);
    // The selection ends behind the mark, so the copy runs from column 10 to the real end of the
    // entry, and the words of the mark do not appear in it.
    QTest::newRow("Shift+End over the mark")
        << down + repeat({Qt::Key_Right}, 10) + QList<Press>{{Qt::Key_End, Qt::ShiftModifier}}
        << line.mid(10);
    // Shift+Down keeps the column: from column 10 of the long line to column 10 of the third. The
    // copy is the long line from there on, its break and the first ten characters of the third
    // entry.
    QTest::newRow("Shift+Down across the mark")
        << down + repeat({Qt::Key_Right}, 10) + QList<Press>{{Qt::Key_Down, Qt::ShiftModifier}}
        << line.mid(10) + QLatin1Char('\n') + kThird.left(10);
    QTest::newRow("Shift+Up from the line after")
        << down + down + repeat({Qt::Key_Right}, 4) + QList<Press>{{Qt::Key_Up, Qt::ShiftModifier}}
        << line.mid(4) + QLatin1Char('\n') + kThird.left(4);
    QTest::newRow("the whole line with its break")
        << down + QList<Press>{{Qt::Key_Down, Qt::ShiftModifier}} << line + QLatin1Char('\n');
    // Three characters at the end of the mark are selected, yet the copy is everything hidden
    // behind it, starting at kLongestShownLine: the mark is not divided.
    QTest::newRow("part of the mark alone")
        << down + QList<Press>{{Qt::Key_End}} + repeat({Qt::Key_Left, Qt::ShiftModifier}, 3)
        << line.mid(Memo::kLongestShownLine);
    // The caret stops two characters short of the end, inside the mark. The selection back to the
    // start still gives the entry to its last character.
    QTest::newRow("from inside the mark back to the line's start")
        << down + QList<Press>{{Qt::Key_End}} + repeat({Qt::Key_Left}, 2) +
               QList<Press>{{Qt::Key_Home, Qt::ShiftModifier}}
        << line;
}

void Form1Test::longLineCopiesWhole() {
    QFETCH(QList<Press>, presses);
    QFETCH(QString, copied);

    ShowLongLine();
    QPlainTextEdit* memo = Memo1();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    for (const Press& press : presses)
        QTest::keyClick(memo, press.key, press.modifiers);

    // QCOMPARE would print 5 MiB on a failure: the lengths and the first difference instead.
    const auto check = [&](const char* how) {
        // Returns a bool instead of checking by itself, so that the QVERIFY around the call stands
        // in the test function and ends it on a failure.
        const QString text = QGuiApplication::clipboard()->text();
        if (text == copied)
            return true;
        // Stops at the shorter length if one text is the start of the other, so the position
        // reported is then where the shorter one ends.
        qsizetype at = 0;
        while (at < text.size() && at < copied.size() && text[at] == copied[at])
            ++at;
        qWarning("%s: %lld characters copied, %lld expected, first difference at %lld", how,
                 static_cast<long long>(text.size()), static_cast<long long>(copied.size()),
                 static_cast<long long>(at));
        return false;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(check("Ctrl+C"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(check("Ctrl+Insert"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The selection made by the keys has to survive the menu's opening, which activates the window
    // and sets the focus on the box again.
    TriggerMenu("edit-copy");
    QVERIFY(check("the menu's Copy"));
}

void Form1Test::contextMenuSpeaksTheUsersLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("selectAll");

    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringLiteral("Copy") << QStringLiteral("Select All");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                             << QStringLiteral("Копировать") << QStringLiteral("Выделить всё");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral("Kopieren") << QStringLiteral("Alles auswählen");
}

void Form1Test::contextMenuSpeaksTheUsersLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QString, copy);
    QFETCH(QString, selectAll);

    // Loads the texts for the whole application, and has to come before the menu is opened, as its
    // actions get their texts then.
    LoadQtTranslations(locale);
    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Click("Button1");
    QPlainTextEdit* memo = Memo1();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // Shift+End stops before the line break, so the copy checked at the end is the first entry
    // without one.
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);

    // Shift+F10 opens the menu, through the window as a key press from the system arrives.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    memo->setFocus();
    QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The menu already has its texts, so the system's language can be put back here, ahead of the
    // checks below, any of which may end the function.
    LoadQtTranslations(QLocale::system());
    QVERIFY(menu != nullptr);

    // An action's text may look like "&Copy" followed by a tab and its shortcut: the part before
    // the tab is kept and the mnemonic's "&" removed, which leaves "Copy". A missing action gives
    // an empty text, so the comparison fails without touching a null pointer.
    const auto shown = [](const QAction* action) {
        return action == nullptr ? QString()
                                 : action->text().section(QLatin1Char('\t'), 0, 0).remove(u'&');
    };
    auto* copyAction = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    auto* selectAllAction = menu->findChild<QAction*>(QStringLiteral("select-all"));
    QCOMPARE(shown(copyAction), copy);
    QCOMPARE(shown(selectAllAction), selectAll);
    // A read-only box offers nothing that would change it.
    for (const char* name : {"edit-cut", "edit-paste", "edit-delete", "edit-undo", "edit-redo"})
        QVERIFY2(menu->findChild<QAction*>(QString::fromLatin1(name)) == nullptr, name);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    copyAction->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10.0.0.5:778,u4=1,,,,"));
    menu->close();
}

void Form1Test::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Five buttons with two Enter keys each make ten rows. addRow builds their names by printf
    // rules.
    for (const char* button : {"Button1", "Button2", "Button3", "Button4", "Button5"}) {
        QTest::addRow("%s, Enter", button)
            << QString::fromLatin1(button) << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, the keypad's Enter", button)
            << QString::fromLatin1(button) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void Form1Test::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    WriteAllThree();
    // Only the UT2004 field is filled, which is why Button1 is expected to list two entries and
    // not four.
    Type("LabeledEdit1", ut2004_);
    auto* pushButton = form_->findChild<QPushButton*>(button);
    QVERIFY(pushButton != nullptr);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    pushButton->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(pushButton, &QPushButton::clicked);
    // The handler does nothing, so the test depends on the watcher to close the window that comes
    // up; keyClick would not return otherwise.
    ModalWatcher watcher([](QWidget&) {}); // the pickers' dialog, the About window
    QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Exactly one click on the focused button itself: neither none, nor a second one for the same
    // key.
    QCOMPARE(clicks.count(), 1);
    // Button1 fills the list and is judged by it; the other four open a modal window, so having
    // met one is the sign that they worked.
    if (button == QStringLiteral("Button1"))
        QCOMPARE(Memo(), QStringLiteral("10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n"));
    else
        QVERIFY(watcher.Met());
}

// Each of the three fields is tried with both Enter keys, as the main one and the keypad's arrive
// under different codes.
void Form1Test::enterInAPathFieldRunsTheConversion_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    for (const char* field : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3"}) {
        QTest::addRow("%s, Enter", field) << QString::fromLatin1(field) << int(Qt::Key_Return);
        QTest::addRow("%s, the keypad's Enter", field)
            << QString::fromLatin1(field) << int(Qt::Key_Enter);
    }
}

void Form1Test::enterInAPathFieldRunsTheConversion() {
    QFETCH(QString, field);
    QFETCH(int, key);

    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);
    auto* edit = form_->findChild<QLineEdit*>(field);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    edit->setFocus(Qt::TabFocusReason);
    // The keypad's Enter comes with KeypadModifier, as a real keypad sends it, so the modifier
    // follows from the key and needs no column of its own.
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(Memo(), kAllEntries);
    // The keyboard stays in the field.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void Form1Test::fieldThatGivesNoFileSaysWhyInABalloon() {
    WriteAllThree();
    const QString empty = folder_.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    // A folder without the game's file: the note at that field, the box as before.
    Type("LabeledEdit1", empty);
    Type("LabeledEdit2", ut99_);
    Click("Button1");
    // The missing UT2004.ini does not end the run: the UT99 entry is still listed. No watcher is
    // set up in this test, since the notes must not come as a modal box.
    QCOMPARE(Memo(), QStringLiteral("10.0.0.7:7778,ut=1,,,,\n"));
    // QTRY_VERIFY keeps the event loop running while it waits, so a balloon that appears a little
    // after the click is still seen.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("В этой папке нет файла UT2004.ini."));

    // An UnrealTournament.ini held open by another program: its entries are missing, and the
    // UT99 field says so.
    Type("LabeledEdit1", ut2004_);
    // A locked UT2004.ini or Q3 file ends in the error box, but a locked UnrealTournament.ini
    // gives a note at its field, and the rest of the list stays.
    const ExclusiveLock held(
        QFile::encodeName(ut99_ + QStringLiteral("/UnrealTournament.ini")).toStdString());
    Click("Button1");
    QCOMPARE(Memo(), QStringLiteral("10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Файл UnrealTournament.ini не прочитан, его записей нет в списке: "
                            "I/O error 32. Закройте игру и повторите."));
}

// "light" marks the backgrounds on which the exact maroon is expected. On the others the shade is
// left open, as long as it is a red with enough contrast.
void Form1Test::noticeStaysReadableInEveryPalette_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("light");

    // Light: Windows' button face, Fusion's, white; dark: Fusion's dark window, Breeze Dark's,
    // Adwaita Dark's, black.
    QTest::newRow("#f0f0f0") << QColor(0xf0, 0xf0, 0xf0) << true;
    QTest::newRow("#efefef") << QColor(0xef, 0xef, 0xef) << true;
    QTest::newRow("#ffffff") << QColor(0xff, 0xff, 0xff) << true;
    QTest::newRow("#353535") << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("#31363b") << QColor(0x31, 0x36, 0x3b) << false;
    QTest::newRow("#242424") << QColor(0x24, 0x24, 0x24) << false;
    QTest::newRow("#000000") << QColor(0x00, 0x00, 0x00) << false;
    // A mid-light grey where maroon falls short: a darker red.
    QTest::newRow("#a0a0a0") << QColor(0xa0, 0xa0, 0xa0) << false;
}

namespace {

// The contrast of a label's text against its panel as it is drawn: the label's part of the panel
// is rendered as on the screen, and the pixel of the text that stands out most is measured.
double DrawnContrast(QWidget& panel, const QLabel& label) {
    // geometry() is relative to the label's parent, so the label must be a direct child of the
    // panel for this to cut out the right part. RGB32 has no alpha, so the pixels read below are
    // solid colours.
    const QImage image =
        panel.grab(label.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = panel.palette().color(QPalette::Window);
    // 1 is the ratio of a colour to itself, the lowest there is, so a label with nothing drawn in
    // it gives 1 and fails the 4.5 check.
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), background));
    return strongest;
}

} // namespace

// Measures the notice twice: by the colours its palette names, and by the pixels as they come out
// on the panel.
void Form1Test::noticeStaysReadableInEveryPalette() {
    QFETCH(QColor, window);
    QFETCH(bool, light);

    // The desktop's palette changes while the window is open.
    const QPalette before = QApplication::palette();
    // Only the window colour differs from the desktop's palette, so the colour of the notice has
    // to follow from the background alone.
    QPalette palette = before;
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);
    QApplication::processEvents(); // Qt hands the new palette to the widgets through events
    const auto* notice = Find<QLabel>("Label1");
    // The colours and the drawn contrast are taken while the changed palette is in force, and
    // compared after it is undone, so a failed check does not leave the later tests with it.
    const QColor text = notice->palette().color(QPalette::WindowText);
    const QColor panel = Find<QWidget>("Panel1")->palette().color(QPalette::Window);
    const double drawn = DrawnContrast(*Find<QWidget>("Panel1"), *notice);
    QApplication::setPalette(before);
    QApplication::processEvents();

    // Shows first that the new colour reached the panel; without this the contrasts below could
    // have been measured against the old background.
    QCOMPARE(panel, window);
    // As drawn, small antialiased strokes fall short of their colour: the text's strongest pixels
    // must reach 4.5:1 themselves.
    QVERIFY2(drawn >= 4.5, qPrintable(QStringLiteral("%1 on %2, as drawn: %3:1")
                                          .arg(text.name(), panel.name())
                                          .arg(drawn, 0, 'f', 2)));
    if (light)
        QCOMPARE(text, QColor(0x80, 0x00, 0x00));
    QVERIFY2(ContrastRatio(text, panel) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(text.name(), panel.name())
                            .arg(ContrastRatio(text, panel), 0, 'f', 2)));
    // Still a red.
    QVERIFY2(text.red() > text.green(), qPrintable(text.name()));
    // Equal green and blue with more red make a pure red of some lightness. hslHue() is -1 for a
    // grey, so the hue of 0 below rules that out as well.
    QCOMPARE(text.green(), text.blue());
    QCOMPARE(text.hslHue(), 0);
    // And back on the light palette, the maroon again.
    QCOMPARE(notice->palette().color(QPalette::WindowText),
             NoticeColour(before.color(QPalette::Window)));
}

namespace {

// Shortens the tables below. An empty string in a list is kept and holds its place, which the
// "starts" column needs, while an empty list gives an empty QStringList.
QStringList Paths(std::initializer_list<const char*> paths) {
    QStringList list;
    for (const char* path : paths)
        list << QString::fromLatin1(path);
    return list;
}

} // namespace

// The game whose file a folder of the tables holds, by its name.
QString GameFileIn(const QString& folder) {
    // Q3 comes first. The second pattern is needed for mod folders such as .q3a/osp, which do not
    // contain "baseq3".
    if (folder.contains(QStringLiteral("baseq3")) || folder.contains(QStringLiteral(".q3a")))
        return QStringLiteral("q3config.cfg");
    // "2004" occurs in .ut2004, in UT2004 and in "Unreal Tournament 2004". What is left, such as
    // .loki/ut or .utpg, counts as UT99, so a new folder in the tables must fit these patterns.
    return folder.contains(QStringLiteral("2004")) ? QStringLiteral("UT2004.ini")
                                                   : QStringLiteral("UnrealTournament.ini");
}

// "starts" has one value per picker; an empty one means that nothing is claimed about where that
// picker opens. "places" is in the order the side list must show, which several rows deliberately
// make different from the order in which the folders are created.
void Form1Test::pickersOpenWhereTheGamesKeepTheirFiles_data() {
    QTest::addColumn<QStringList>("folders"); // each with its game's file in it
    QTest::addColumn<QStringList>("starts");  // UT2004, UT99, Q3
    QTest::addColumn<QStringList>("places");  // after the root and the home folder

    QTest::newRow("native ports") << Paths({".ut2004/System", ".loki/ut/System", ".q3a/baseq3"})
                                  << Paths({".ut2004/System", ".loki/ut/System", ".q3a/baseq3"})
                                  << Paths({".ut2004/System", ".loki/ut/System", ".q3a/baseq3"});
    QTest::newRow("the community patch comes before Loki's port")
        << Paths({".loki/ut/System", ".utpg/System"}) << Paths({"", ".utpg/System", ""})
        << Paths({".utpg/System", ".loki/ut/System"});
    // The folders are made as osp, baseq3, cpma and expected as baseq3, cpma, osp: the game's own
    // folder leads and the mods follow by name.
    QTest::newRow("Q3 mods after the game's own folder")
        << Paths({".q3a/osp", ".q3a/baseq3", ".q3a/cpma"}) << Paths({"", "", ".q3a/baseq3"})
        << Paths({".q3a/baseq3", ".q3a/cpma", ".q3a/osp"});
    QTest::newRow("Steam with Proton")
        << Paths({".local/share/Steam/steamapps/common/Unreal Tournament 2004/System",
                  ".local/share/Steam/steamapps/common/Unreal Tournament/System",
                  ".local/share/Steam/steamapps/common/Quake 3 Arena/baseq3"})
        << Paths({".local/share/Steam/steamapps/common/Unreal Tournament 2004/System",
                  ".local/share/Steam/steamapps/common/Unreal Tournament/System",
                  ".local/share/Steam/steamapps/common/Quake 3 Arena/baseq3"})
        << Paths({".local/share/Steam/steamapps/common/Unreal Tournament 2004/System",
                  ".local/share/Steam/steamapps/common/Unreal Tournament/System",
                  ".local/share/Steam/steamapps/common/Quake 3 Arena/baseq3"});
    QTest::newRow("Wine's default prefix")
        << Paths({".wine/drive_c/UT2004/System", ".wine/drive_c/UnrealTournament/System",
                  ".wine/drive_c/Program Files/Quake III Arena/baseq3"})
        << Paths({".wine/drive_c/UT2004/System", ".wine/drive_c/UnrealTournament/System",
                  ".wine/drive_c/Program Files/Quake III Arena/baseq3"})
        << Paths({".wine/drive_c/UT2004/System", ".wine/drive_c/UnrealTournament/System",
                  ".wine/drive_c/Program Files/Quake III Arena/baseq3"});
    QTest::newRow("a native port before Wine")
        << Paths({".wine/drive_c/UT2004/System", ".ut2004/System"})
        << Paths({".ut2004/System", "", ""})
        << Paths({".ut2004/System", ".wine/drive_c/UT2004/System"});
    // Holds the same values as the row after it. The difference is the word "without" in its name,
    // which the test looks for in order to create an empty .ut2004/System, so the name cannot be
    // changed freely.
    QTest::newRow("a game folder without the game's file")
        << Paths({}) << Paths({"", "", ""}) << Paths({});
    QTest::newRow("no game at all") << Paths({}) << Paths({"", "", ""}) << Paths({});
}

void Form1Test::pickersOpenWhereTheGamesKeepTheirFiles() {
    QFETCH(QStringList, folders);
    QFETCH(QStringList, starts);
    QFETCH(QStringList, places);

    // The folders have to be in place before the first click, because the dialog is built then.
    const QDir home(home_.path());
    for (const QString& folder : folders) {
        QVERIFY(home.mkpath(folder));
        QFile file(home.filePath(folder + QLatin1Char('/') + GameFileIn(folder)));
        // Opening for writing creates the file and leaves it empty, so a game folder is recognized
        // by the file's presence and not by its contents.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (QString::fromLatin1(QTest::currentDataTag()).contains(QStringLiteral("without")))
        QVERIFY(home.mkpath(QStringLiteral(".ut2004/System")));
    QVERIFY(form_->findChildren<QFileDialog*>().isEmpty()); // built on the first pick only

    const char* const buttons[] = {"Button2", "Button3", "Button4"};
    for (int i = 0; i < 3; ++i) {
        struct Seen {
            QString start;
            QStringList places;
            QStringList names;
            bool hidden = false;
            // Starts as true, so the check below also fails if the handler never got as far as
            // pressing the keys.
            bool ctrlHMissed = true;
            QStringList cut;
        } seen;
        ModalWatcher watcher([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (dialog == nullptr)
                return;
            seen.start = dialog->directory().absolutePath();
            for (const QUrl& url : dialog->sidebarUrls())
                seen.places << url.toLocalFile();
            if (auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
                // A name fits if its width in the list's font, the icon and 16 more pixels for the
                // gaps do not exceed the visible width.
                const QFontMetrics metrics(sidebar->font());
                for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                    const QString name = sidebar->model()->index(row, 0).data().toString();
                    seen.names << name;
                    // The whole name beside its icon, not cut with "…".
                    if (metrics.horizontalAdvance(name) + sidebar->iconSize().width() + 16 >
                        sidebar->viewport()->width())
                        seen.cut << name;
                }
            }
            seen.hidden = dialog->filter().testFlag(QDir::Hidden);
            // Ctrl+H hides them, and shows them again.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_H, Qt::ControlModifier);
            // After the first Ctrl+H the Hidden flag must be gone and after the second it must be
            // back. A failure of either leaves ctrlHMissed true, and the dialog ends as it began
            // for the next button.
            seen.ctrlHMissed = dialog->filter().testFlag(QDir::Hidden);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_H, Qt::ControlModifier);
            seen.ctrlHMissed |= !dialog->filter().testFlag(QDir::Hidden);
        });
        Click(buttons[i]);
        QVERIFY2(watcher.Met(), buttons[i]);

        QVERIFY(seen.hidden);
        QVERIFY(!seen.ctrlHMissed);
        if (!starts[i].isEmpty())
            QCOMPARE(seen.start, home.filePath(starts[i]));
        // Every found game folder is offered, after the root and the home folder, named by its
        // game.
        QStringList expected{QDir::rootPath(), home.path()};
        // The same places are expected for each of the three buttons, whichever game the button
        // belongs to.
        for (const QString& place : places)
            expected << home.filePath(place);
        QCOMPARE(seen.places, expected);
        // The indexing with place + 2 below depends on this: there must be a name for each
        // expected place.
        QCOMPARE(seen.names.size(), expected.size());
        QCOMPARE(seen.cut, QStringList());
        // Each place is named by its game, and no two alike.
        for (int place = 0; place < places.size(); ++place) {
            // The prefix follows from the game's file: .q3a/osp holds q3config.cfg and must be
            // shown as "Q3", followed by a dot between spaces and some further text.
            const QString game = GameFileIn(places[place]) == QStringLiteral("q3config.cfg")
                                     ? QStringLiteral("Q3")
                                 : GameFileIn(places[place]) == QStringLiteral("UT2004.ini")
                                     ? QStringLiteral("UT2004")
                                     : QStringLiteral("UT99");
            QVERIFY2(seen.names[place + 2].startsWith(game + QStringLiteral(" \u00b7 ")),
                     qPrintable(seen.names[place + 2]));
            // Two folders of one game share the prefix, so the text after the dot has to tell them
            // apart.
            QCOMPARE(seen.names.count(seen.names[place + 2]), 1);
        }
    }
}

void Form1Test::folderNamesThatAreNotUtf8StayReadable_data() {
    QTest::addColumn<QByteArray>("folder"); // below the temporary folder, as bytes
    QTest::addColumn<bool>("picked");       // through the picker, else dropped

    for (const bool picked : {false, true}) {
        const char* how = picked ? "picked" : "dropped";
        // E9 before a slash is not valid UTF-8, and neither are the CP1251 bytes of the next row.
        // The last row is a valid UTF-8 name, for comparison.
        QTest::addRow("Latin-1, %s", how) << QByteArray("caf\xE9/System") << picked;
        QTest::addRow("CP1251, %s", how) << QByteArray("\xC8\xE3\xF0\xFB/UT2004") << picked;
        QTest::addRow("UTF-8, %s", how) << QByteArray("\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B") << picked;
    }
}

void Form1Test::folderNamesThatAreNotUtf8StayReadable() {
    QFETCH(QByteArray, folder);

    // The folder is made from its bytes: Qt's own names would be UTF-8.
    const QByteArray bytes = QFile::encodeName(folder_.path()) + '/' + folder;
    // On Linux a filesystem path takes the bytes as they are, with no conversion between
    // encodings.
    const std::filesystem::path game(bytes.toStdString());
    std::filesystem::create_directories(game);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything reads it.
    std::ofstream(game / "UT2004.ini", std::ios::binary) << kUT2004Ini.toStdString();
    QVERIFY(std::filesystem::is_regular_file(game / "UT2004.ini"));

    // Dropped from a file manager, which sends the name's bytes percent-encoded.
    auto* field = Find<LabeledEdit>("LabeledEdit1");
    QMimeData mime;
    // Written as raw data because a QUrl made from a QString could not carry such bytes. The slash
    // is excluded from the encoding, so caf\xE9/System becomes caf%E9/System, and the line ends in
    // CR LF as the uri-list format asks.
    mime.setData(QStringLiteral("text/uri-list"),
                 "file://" + (bytes + "/UT2004.ini").toPercentEncoding("/") + "\r\n");
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    // What the field shows is text made for reading, but FileSystemPath must turn it back into
    // exactly the bytes of the folder, or the file could not be found again.
    QCOMPARE(QByteArray::fromStdString(FileSystemPath(field->text())), bytes + '/');

    // The whole way round: the conversion opens the file through the text in the field and lists
    // the two entries of the fixture.
    Click("Button1");
    QCOMPARE(Memo(), QStringLiteral("10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n"));
}

// Supplies main, which builds the QApplication before initTestCase runs. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
