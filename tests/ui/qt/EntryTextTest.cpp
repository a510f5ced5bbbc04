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
    void appendsEachEntryOnce();
};

// The decoding itself is common::EntryText's, tested in tests/ui/common: here one row of it, and
// what the adapter adds, a text of UTF-16 units in a QString, a character beyond the BMP as its
// surrogate pair.
void EntryTextTest::showsEveryByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII entry as it is")
        << QByteArray("10.0.0.5:778,u4=1,,,,") << QStringLiteral("10.0.0.5:778,u4=1,,,,");
    QTest::newRow("four-byte UTF-8 becomes a surrogate pair")
        << QByteArray("\xF0\x9F\x8E\xAE") << QString::fromUcs4(U"\U0001F3AE", 1);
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

// Entries appended one after another, as a list is built: each adds its own text only, whatever
// the one before it left in the decoder.
void EntryTextTest::appendsEachEntryOnce() {
    QString list;
    AppendEntryText("\xD1\x81\xD0\xB5\xD1\x80\xD0\xB2\xD0\xB5\xD1\x80", list);
    AppendEntryText("a", list);
    AppendEntryText("", list);
    AppendEntryText("caf\xE9", list);
    QCOMPARE(list, QStringLiteral("сервер") + QStringLiteral("a") + QStringLiteral("café"));
}

QTEST_APPLESS_MAIN(EntryTextTest)
#include "EntryTextTest.moc"
