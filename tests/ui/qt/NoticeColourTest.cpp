// The notice line's colour is worked out in plain C++ (ui/common/NoticeColour); it must be, to the
// last bit, the colour the window showed when Qt's own colour maths chose it. That earlier
// choice, written with QColor as it was, is the reference here.

#include "ui/common/NoticeColour.h"
#include "ui/qt/NoticeColour.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace reference {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor NoticeColour(const QColor& panel) {
    const QColor maroon(0x80, 0x00, 0x00);
    if (ContrastRatio(maroon, panel) >= 5.0)
        return maroon;
    const bool lighter = ContrastRatio(Qt::white, panel) > ContrastRatio(Qt::black, panel);
    const int from = maroon.lightness();
    const int to = lighter ? 245 : 0;
    const int step = lighter ? 1 : -1;
    QColor best = maroon;
    for (int lightness = from; lightness != to + step; lightness += step) {
        const QColor red = QColor::fromHsl(0, 255, lightness);
        if (ContrastRatio(red, panel) >= 5.0)
            return red;
        if (ContrastRatio(red, panel) > ContrastRatio(best, panel))
            best = red;
    }
    return best;
}

} // namespace reference

quillmere::ui::common::Rgb16 Channels(const QColor& colour) {
    const QRgba64 rgb = colour.rgba64();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// Panels of every kind: every grey, a grid over the whole cube, and the reds, light and dark.
std::vector<QColor> Panels() {
    std::vector<QColor> panels;
    panels.reserve(256 + std::size_t{18} * 18 * 18 + 256);
    for (int v = 0; v < 256; ++v)
        panels.emplace_back(v, v, v);
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                panels.emplace_back(r, g, b);
    for (int lightness = 0; lightness < 256; ++lightness)
        panels.push_back(QColor::fromHsl(0, 255, lightness));
    return panels;
}

} // namespace

class NoticeColourTest final : public QObject {
    Q_OBJECT

  public:
    NoticeColourTest() = default;
    Q_DISABLE_COPY_MOVE(NoticeColourTest)

  private slots:
    void redsRoundAsQtRoundsThem();
    void contrastIsWorkedOutAsWithQtsColours();
    void noticeColourIsTheOneQtChose();
};

void NoticeColourTest::redsRoundAsQtRoundsThem() {
    for (int lightness = 0; lightness < 256; ++lightness) {
        const QColor red = QColor::fromHsl(0, 255, lightness);
        QVERIFY2(quillmere::ui::common::RedAtLightness(lightness) == Channels(red),
                 qPrintable(QString::number(lightness)));
    }
    QCOMPARE(QColor(0x80, 0, 0).lightness(), 64); // where the walk from maroon starts
}

void NoticeColourTest::contrastIsWorkedOutAsWithQtsColours() {
    const std::vector<QColor> panels = Panels();
    for (std::size_t i = 0; i + 1 < panels.size(); i += 7) {
        const QColor& a = panels[i];
        const QColor& b = panels[panels.size() - 1 - i];
        // The same arithmetic, to the last bit: the choice at 5:1 can then never differ.
        QCOMPARE(quillmere::ui::qt::ContrastRatio(a, b), reference::ContrastRatio(a, b));
    }
}

void NoticeColourTest::noticeColourIsTheOneQtChose() {
    int lighter = 0;
    int darker = 0;
    for (const QColor& panel : Panels()) {
        const QColor expected = reference::NoticeColour(panel);
        const QColor colour = quillmere::ui::qt::NoticeColour(panel);
        QVERIFY2(colour.rgba64() == expected.rgba64(),
                 qPrintable(QStringLiteral("%1 on %2, expected %3")
                                .arg(colour.name(QColor::HexArgb), panel.name(),
                                     expected.name(QColor::HexArgb))));
        lighter += expected.lightness() > 64 ? 1 : 0;
        darker += expected.lightness() < 64 ? 1 : 0;
    }
    // The panels lead the walk both ways, not only to maroon.
    QVERIFY(lighter > 100);
    QVERIFY(darker > 10);
}

QTEST_APPLESS_MAIN(NoticeColourTest)
#include "NoticeColourTest.moc"
