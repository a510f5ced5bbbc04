// The main window driven as a user drives it: typing paths, pressing the buttons, picking files,
// dropping files, and meeting the boxes it opens. The real conversion reads fixture files in a
// temporary folder.

#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/Application.h"
#include "ui/qt/LabeledEdit.h"
#include "ui/qt/MemoView.h"
#include "ui/qt/PathText.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>

using namespace quillmere::ui;
using quillmere::testing::FileLock;
using quillmere::testing::ModalWatcher;
using quillmere::testing::WriteFile;

namespace {

// The bytes of address space the process holds (VmSize), which RLIMIT_AS limits.
rlim_t AddressSpaceInUse() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmSize:"))
            return static_cast<rlim_t>(line.mid(7).trimmed().split(' ').first().toULongLong())
                   << 10;
    }
    return 0;
}

const QByteArray kUT2004Ini =
    "[XInterface.ExtendedConsole]\r\n"
    "Favorites=(ServerID=0,IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\r\n"
    "Favorites=(ServerID=0,IP=\"10.0.0.6\",Port=7777,QueryPort=7778,ServerName=\"B\")\r\n";
const QByteArray kUT99Ini = "[UBrowser.UBrowserFavoritesFact]\n"
                            "FavoriteCount=1\n"
                            "Favorites[0]=Alpha\\10.0.0.7\\7778\\False\n";
const QByteArray kQ3Cfg = "seta server1 \"10.0.0.8:27960\"\nseta server2 \"\"\n";

const QString kAllEntries = QStringLiteral("10.0.0.5:778,u4=1,,,,\n"
                                           "10.0.0.6:7778,u4=1,,,,\n"
                                           "10.0.0.7:7778,ut=1,,,,\n"
                                           "10.0.0.8:27960,q3=1,,,,\n");

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private slots:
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

  private:
    template <typename T> T* Find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    void Type(const char* field, const QString& text);
    void Click(const char* button);
    QString Memo() const { return Find<MemoView>("Memo1")->toPlainText(); }
    void WriteAllThree();

    QTemporaryDir folder_;
    std::unique_ptr<TForm1> form_;
    QString ut2004_;
    QString ut99_;
    QString q3_;
};

void Form1Test::initTestCase() {
    PrepareApplication();
    QVERIFY(folder_.isValid());
    ut2004_ = folder_.filePath(QStringLiteral("UT2004/System"));
    ut99_ = folder_.filePath(QStringLiteral("UnrealTournament/System"));
    q3_ = folder_.filePath(QStringLiteral("baseq3/q3config.cfg"));
}

void Form1Test::init() {
    QDir(folder_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder_.path()));
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void Form1Test::cleanup() {
    form_.reset();
}

void Form1Test::Type(const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(field);
    QVERIFY(edit != nullptr);
    edit->clear();
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

void Form1Test::Click(const char* button) {
    auto* pushButton = Find<QPushButton>(button);
    QVERIFY(pushButton != nullptr);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

void Form1Test::WriteAllThree() {
    QVERIFY(!WriteFile(ut2004_, QStringLiteral("UT2004.ini"), kUT2004Ini).isEmpty());
    QVERIFY(!WriteFile(ut99_, QStringLiteral("UnrealTournament.ini"), kUT99Ini).isEmpty());
    QVERIFY(!WriteFile(folder_.path(), QStringLiteral("baseq3/q3config.cfg"), kQ3Cfg).isEmpty());
}

void Form1Test::clickListsTheEntriesInOrder() {
    WriteAllThree();
    Type("LabeledEdit1", ut2004_);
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

    auto* memo = Find<MemoView>("Memo1");
    QVERIFY(memo != nullptr);
    QSignalSpy updates(memo, &MemoView::textChanged);
    Click("Button1");

    QCOMPARE(updates.count(), 1);
    QCOMPARE(memo->lineCount(), kCount);
    QVERIFY(memo->toPlainText().endsWith(QLatin1Char('\n'))); // every entry ends in a line break
    QCOMPARE(memo->toPlainText().count(QLatin1Char('\n')), kCount);
    QCOMPARE(memo->lineText(0), QStringLiteral("10.0.0.0:0,u4=1,,,,"));
    QCOMPARE(memo->lineText(kCount - 1), QStringLiteral("10.1.134.159:99999,u4=1,,,,"));
}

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

void Form1Test::lockedFileShowsTheErrorBox_data() {
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("listAtFailure");

    QTest::newRow("UT2004.ini locked: nothing read") << QStringLiteral("UT2004") << QString();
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

    FileLock lock(locked == QStringLiteral("UT2004") ? ut2004_ + QStringLiteral("/UT2004.ini")
                                                     : q3_);
    QVERIFY(lock.Held());

    struct Seen {
        QString kind, title, text, listWhileShown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    ModalWatcher watcher([&](QWidget& modal) {
        seen.kind = QString::fromLatin1(modal.metaObject()->className());
        seen.listWhileShown = Memo();
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        }
    });
    Click("Button1");

    QVERIFY(watcher.Met());
    QCOMPARE(seen.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("Quillmere"));
    QCOMPARE(seen.text, QStringLiteral("I/O error 32."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.listWhileShown, listAtFailure);
    QCOMPARE(Memo(), listAtFailure);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void Form1Test::runningOutOfMemoryShowsTheErrorBox() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit allows");
#else
    // The Q3 file's second setting runs on for 1 GiB (a sparse file), and the run may use only
    // 384 MiB more address space than the window has now.
    WriteAllThree();
    QFile q3(q3_);
    QVERIFY(q3.open(QIODevice::Append));
    QVERIFY(q3.write("seta server3 \"") > 0);
    QVERIFY(q3.resize(qint64{1} << 30));
    q3.close();
    Type("LabeledEdit1", ut2004_);
    Type("LabeledEdit2", ut99_);
    Type("LabeledEdit3", q3_);

    QString text;
    ModalWatcher watcher([&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
    rlimit limited = before;
    const rlim_t inUse = AddressSpaceInUse();
    QVERIFY(inUse > 0);
    limited.rlim_cur = inUse + (rlim_t{384} << 20);
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    Click("Button1");
    QCOMPARE(setrlimit(RLIMIT_AS, &before), 0);

    QVERIFY(watcher.Met());
    QCOMPARE(text, QStringLiteral("Out of memory."));
    QCOMPARE(Memo(), kAllEntries); // the entries read before stay
#endif
}

namespace {

struct PickerCase {
    const char* button;
    const char* field;
    QString filter;       // as OpenDialog1 holds it
    QString proposedName; // the name it offers
    QString picked;       // relative to the temporary folder; need not exist
    QString fieldText;    // relative to the temporary folder, "/" separators
};

} // namespace

void Form1Test::pickersFillTheirFields() {
    const PickerCase cases[] = {
        {"Button2", "LabeledEdit1",
         QStringLiteral("Ini files (*.ini) (%1)")
             .arg(IgnoringCasePattern(QStringLiteral("UT2004.ini"))),
         QStringLiteral("UT2004.ini"), QStringLiteral("UT2004/System/UT2004.ini"),
         QStringLiteral("UT2004/System/")},
        {"Button3", "LabeledEdit2",
         QStringLiteral("Ini files (*.ini) (%1)")
             .arg(IgnoringCasePattern(QStringLiteral("UnrealTournament.ini"))),
         QStringLiteral("UnrealTournament.ini"), QStringLiteral("UT/System/UnrealTournament.ini"),
         QStringLiteral("UT/System/")},
        {"Button4", "LabeledEdit3", QStringLiteral("Cfg files (*.cfg)"),
         QStringLiteral("q3config.cfg"), QStringLiteral("baseq3/q3config.cfg"),
         QStringLiteral("baseq3/q3config.cfg")},
        // A second pick replaces the text, and the first button's filter is set again.
        {"Button2", "LabeledEdit1",
         QStringLiteral("Ini files (*.ini) (%1)")
             .arg(IgnoringCasePattern(QStringLiteral("UT2004.ini"))),
         QStringLiteral("UT2004.ini"), QStringLiteral("other/ut2004.ini"),
         QStringLiteral("other/")},
    };
    // The picked files do not exist, but their folders do, as in a file dialog.
    for (const char* sub : {"UT2004/System", "UT/System", "baseq3", "other"})
        QVERIFY(QDir(folder_.path()).mkpath(QString::fromLatin1(sub)));

    for (const PickerCase& c : cases) {
        struct Seen {
            QStringList filters;
            QString proposedName;
            QFileDialog::FileMode mode = QFileDialog::Directory;
            bool detailsHidden = false;
            QString name;
        } seen;
        const QString picked = folder_.filePath(c.picked);
        ModalWatcher watcher([&](QWidget& modal) {
            seen.name = modal.objectName();
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                seen.filters = dialog->nameFilters();
                seen.proposedName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                seen.mode = dialog->fileMode();
                seen.detailsHidden = dialog->testOption(QFileDialog::HideNameFilterDetails);
                dialog->selectFile(picked);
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
        ModalWatcher watcher([](QWidget& modal) { qobject_cast<QDialog*>(&modal)->reject(); });
        Click(button);
        QVERIFY2(watcher.Met(), button);
        QCOMPARE(Find<QLineEdit>(field)->text(), QStringLiteral("typed by hand"));
    }
}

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

void Form1Test::droppedPathFillsTheField() {
    QFETCH(QString, field);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);

    WriteAllThree();
    auto* edit = form_->findChild<LabeledEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("typed by hand"));

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(folder_.filePath(dropped))});
    const QPoint at = edit->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);

    QCOMPARE(edit->text(), expected == QStringLiteral("typed by hand")
                               ? expected
                               : QDir::toNativeSeparators(folder_.filePath(expected)));
}

void Form1Test::questionMarkOpensAboutModally() {
    TAbout* about = form_->findChild<TAbout*>(QStringLiteral("About"));
    QVERIFY(about != nullptr);
    for (int press = 0; press < 2; ++press) {
        QWidget* met = nullptr;
        bool visible = false;
        ModalWatcher watcher([&](QWidget& modal) {
            met = &modal;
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

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
