#include "ui/qt/EntryText.h"

#include <QTest>

using quillmere::ui::qt::AppendEntryText;
using quillmere::ui::qt::EntryText;

class EntryTextTest final : public QObject {
    Q_OBJECT

  public:
    EntryTextTest() = default;
    Q_DISABLE_COPY_MOVE(EntryTextTest)

  private slots:
    void showsEveryByte_data();
    void showsEveryByte();
};

void EntryTextTest::showsEveryByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ASCII entry as it is")
        << QByteArray("10.0.0.5:778,u4=1,,,,") << QStringLiteral("10.0.0.5:778,u4=1,,,,");
    QTest::newRow("control bytes kept") << QByteArray("a\tb\x01", 4) << QStringLiteral("a\tb\x01");
    QTest::newRow("two-byte UTF-8") << QByteArray("caf\xC3\xA9") << QStringLiteral("café");
    QTest::newRow("three-byte UTF-8 (Cyrillic)")
        << QByteArray("\xD1\x81\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB5\xD1\x80")
        << QStringLiteral("сервер");
    QTest::newRow("four-byte UTF-8 becomes a surrogate pair")
        << QByteArray("\xF0\x9F\x8E\xAE") << QString::fromUcs4(U"\U0001F3AE", 1);
    QTest::newRow("lone Latin-1 byte") << QByteArray("caf\xE9") << QStringLiteral("café");
    QTest::newRow("Latin-1 byte before ASCII") << QByteArray("\xE9t\xE9") << QStringLiteral("été");
    QTest::newRow("stray continuation byte") << QByteArray("\x80x") << QStringLiteral("\u0080x");
    QTest::newRow("sequence cut short by the end") << QByteArray("a\xD0") << QStringLiteral("aÐ");
    QTest::newRow("sequence cut short by ASCII")
        << QByteArray("\xE2\x82z") << QStringLiteral("â\u0082z");
    QTest::newRow("overlong slash is two Latin-1 bytes")
        << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
    QTest::newRow("UTF-8 surrogate is three Latin-1 bytes")
        << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0\u0080");
    QTest::newRow("beyond U+10FFFF is Latin-1")
        << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("ô\u0090\u0080\u0080");
    QTest::newRow("bytes F5 to FF are Latin-1") << QByteArray("\xF5\xFF") << QStringLiteral("õÿ");
    QTest::newRow("mixed: valid sequence after a bad byte")
        << QByteArray("\xFF\xC3\xA9") << QStringLiteral("ÿé");
}

void EntryTextTest::showsEveryByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QCOMPARE(EntryText(view), text);

    // Appended, the same text lands after what was there.
    QString list = QStringLiteral("10.0.0.1:7778,u4=1,,,,\n");
    const QString before = list;
    AppendEntryText(view, list);
    QCOMPARE(list, before + text);
}

QTEST_APPLESS_MAIN(EntryTextTest)
#include "EntryTextTest.moc"
