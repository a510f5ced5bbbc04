/*
 * Checks the path helpers that stand between Qt's file dialog, the window's text fields and the
 * file system. The first two helpers take a data row each. The file-name pattern is tried on a
 * real folder listing, and the last test follows a path from the dialog's text through the field's
 * text back to the bytes on disk. The tests share no state: those that need files make a temporary
 * folder of their own.
 */
#include "ui/qt/PathText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>
#include <filesystem>

#include "tests/ui/qt/UiTestSupport.h"

using namespace quillmere::ui::qt;

class PathTextTest final : public QObject {
    Q_OBJECT

  public:
    PathTextTest() = default;
    Q_DISABLE_COPY_MOVE(PathTextTest)

  private slots:
    void folderOf_data();
    void folderOf();
    void gameFolderText_data();
    void gameFolderText();
    void ignoringCasePatternListsTheNameInAnyCase();
    void dialogPathsGetTheirBytesBack();
};

// FolderOf and GameFolderText are common's (tests/ui/common/PathTextTest.cpp has their cases): here
// one row each through the QString adapter.
void PathTextTest::folderOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("spaces and Cyrillic kept") << QStringLiteral("/home/игрок/My Games/q3config.cfg")
                                              << QStringLiteral("/home/игрок/My Games/");
}

void PathTextTest::folderOf() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    // Both sides go through toNativeSeparators, so the row can be written with forward slashes on
    // any platform.
    QCOMPARE(FolderOf(QDir::toNativeSeparators(path)), QDir::toNativeSeparators(folder));
}

void PathTextTest::gameFolderText_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("text");

    QTest::newRow("folder gets a trailing separator")
        << QStringLiteral("/games/ut/System") << true << QStringLiteral("/games/ut/System/");
}

void PathTextTest::gameFolderText() {
    QFETCH(QString, path);
    QFETCH(bool, isFolder);
    QFETCH(QString, text);
    QCOMPARE(GameFolderText(path, isFolder), QDir::toNativeSeparators(text));
}

void PathTextTest::ignoringCasePatternListsTheNameInAnyCase() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Three spellings of the wanted name, and near misses: a longer ending, an extra digit and
    // other names. The spellings can exist side by side on a case-sensitive file system alone.
    for (const char* name : {"UT2004.ini", "ut2004.INI", "Ut2004.Ini", "UT2004.ini.bak",
                             "UT20045.ini", "other.ini", "UnrealTournament.ini"})
        QVERIFY(!quillmere::testing::WriteFile(folder.path(), QString::fromLatin1(name), "x")
                     .isEmpty());

    // Case-sensitive listing, so only the pattern itself can make the case not matter.
    const QStringList listed = QDir(folder.path())
                                   .entryList({IgnoringCasePattern(QStringLiteral("UT2004.ini"))},
                                              QDir::Files | QDir::CaseSensitive, QDir::Name);
    // Sorting by name puts capitals before small letters, which gives UT, Ut, ut.
    QCOMPARE(listed, (QStringList{QStringLiteral("UT2004.ini"), QStringLiteral("Ut2004.Ini"),
                                  QStringLiteral("ut2004.INI")}));
    // Letters become pairs, while digits and the dot stay as they are.
    QCOMPARE(IgnoringCasePattern(QStringLiteral("UT2004.ini")),
             QStringLiteral("[Uu][Tt]2004.[Ii][Nn][Ii]"));
}

void PathTextTest::dialogPathsGetTheirBytesBack() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const std::string base = QFile::encodeName(root.path()).toStdString();
    // Made through std::filesystem because a lone \xE8 or \xE9 is not valid UTF-8 and would not
    // survive a QString.
    for (const char* name : {"caf\xE9/System", "two\xE8", "two\xE9", "\xD0\xB8\xD0\xB3"})
        std::filesystem::create_directories(base + '/' + name);

    const struct {
        std::string bytes;    // what the dialog was shown, below the folder
        // \xEF\xBF\xBD is U+FFFD, the character Qt puts for a byte it cannot decode. Both "two"
        // folders read the same with it, so neither can be picked.
        std::string expected; // the bytes the field's text stands for
        const char* what;
    } cases[] = {
        {"/caf\xE9/System/UT2004.ini", "/caf\xE9/System/UT2004.ini", "a Latin-1 folder"},
        {"/\xD0\xB8\xD0\xB3/q3config.cfg", "/\xD0\xB8\xD0\xB3/q3config.cfg", "UTF-8 as it is"},
        // Two entries that Qt shows alike: no guess, Qt's text stays.
        {"/two\xE8/UT2004.ini", "/two\xEF\xBF\xBD/UT2004.ini", "ambiguous"},
        {"/gone\xE9/UT2004.ini", "/gone\xEF\xBF\xBD/UT2004.ini", "nothing of that name"},
    };
    for (const auto& c : cases) {
        // What Qt's file dialog hands back for the picked file: its own decoding of the bytes.
        const QString shown = QFile::decodeName(QByteArray::fromStdString(base + c.bytes));
        QVERIFY2(FileSystemPath(FieldTextOfDialogPath(shown)) == base + c.expected, c.what);
    }
    // Removes the folders by their raw bytes, and the error code keeps a failure from throwing.
    std::error_code error;
    std::filesystem::remove_all(base, error);
}

// No widget is used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(PathTextTest)
#include "PathTextTest.moc"
