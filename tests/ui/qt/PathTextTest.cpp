#include "ui/qt/PathText.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/qt/UiTestSupport.h"

using namespace quillmere::ui;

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
};

void PathTextTest::folderOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("file in a folder")
        << QStringLiteral("/games/ut/System/UT2004.ini") << QStringLiteral("/games/ut/System/");
    QTest::newRow("file in the root") << QStringLiteral("/UT2004.ini") << QStringLiteral("/");
    QTest::newRow("ends in a separator") << QStringLiteral("/games/") << QStringLiteral("/games/");
    QTest::newRow("no separator") << QStringLiteral("UT2004.ini") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces and Cyrillic kept") << QStringLiteral("/home/игрок/My Games/q3config.cfg")
                                              << QStringLiteral("/home/игрок/My Games/");
}

void PathTextTest::folderOf() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(FolderOf(QDir::toNativeSeparators(path)), QDir::toNativeSeparators(folder));
}

void PathTextTest::gameFolderText_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<QString>("text");

    QTest::newRow("file gives its folder") << QStringLiteral("/games/ut/System/UT2004.ini") << false
                                           << QStringLiteral("/games/ut/System/");
    QTest::newRow("folder gets a trailing separator")
        << QStringLiteral("/games/ut/System") << true << QStringLiteral("/games/ut/System/");
    QTest::newRow("folder keeps its one trailing separator")
        << QStringLiteral("/games/ut/System/") << true << QStringLiteral("/games/ut/System/");
    QTest::newRow("root folder") << QStringLiteral("/") << true << QStringLiteral("/");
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
    for (const char* name : {"UT2004.ini", "ut2004.INI", "Ut2004.Ini", "UT2004.ini.bak",
                             "UT20045.ini", "other.ini", "UnrealTournament.ini"})
        QVERIFY(!quillmere::testing::WriteFile(folder.path(), QString::fromLatin1(name), "x")
                     .isEmpty());

    // Case-sensitive listing, so only the pattern itself can make the case not matter.
    const QStringList listed = QDir(folder.path())
                                   .entryList({IgnoringCasePattern(QStringLiteral("UT2004.ini"))},
                                              QDir::Files | QDir::CaseSensitive, QDir::Name);
#ifdef Q_OS_WIN
    QCOMPARE(listed.size(), 1);
#else
    QCOMPARE(listed, (QStringList{QStringLiteral("UT2004.ini"), QStringLiteral("Ut2004.Ini"),
                                  QStringLiteral("ut2004.INI")}));
    QCOMPARE(IgnoringCasePattern(QStringLiteral("UT2004.ini")),
             QStringLiteral("[Uu][Tt]2004.[Ii][Nn][Ii]"));
#endif
}

QTEST_GUILESS_MAIN(PathTextTest)
#include "PathTextTest.moc"
