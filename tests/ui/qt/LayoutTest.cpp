// The windows as laid out (the main window, the About window and the merge's confirmation): every
// control's name, kind, place, size and text, the tab order, the window settings, and whether
// every text fits its control with the fonts actually in use.

#include "tests/ui/qt/UiTestSupport.h"
#include "ui/common/AboutDetails.h"
#include "ui/common/WindowDescription.h"
#include "ui/qt/Application.h"
#include "ui/qt/LabeledEdit.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/Unit3.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

using namespace quillmere::ui::qt;
namespace about = quillmere::ui::about;
using quillmere::ui::common::Bounds;
using quillmere::ui::common::ConfirmMergeDescription;
using quillmere::ui::common::ControlDescription;
using quillmere::ui::common::ControlKind;
using quillmere::ui::common::Form1Description;
using quillmere::ui::common::WindowDescription;

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows for the slot
// without that ending, and init() and cleanup() run around each row. Every row therefore starts
// from a freshly built main window, and a test may move the focus or change a text without
// affecting the next one.
class LayoutTest final : public QObject {
    Q_OBJECT

  public:
    LayoutTest() = default;
    Q_DISABLE_COPY_MOVE(LayoutTest)

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAsLaidOut_data();
    void controlsAsLaidOut();
    void captionsSitThreePixelsAboveTheirFields();
    void controlSettings();
    void tabOrder();
    void mainWindowAtStartUp();
    void aboutWindowAtStartUp();
    void confirmationWindow();
    void confirmationTabOrder();
    void fontsAreTheRequestedOrTheirSubstitutes_data();
    void fontsAreTheRequestedOrTheirSubstitutes();
    void textsFitTheirControls_data();
    void textsFitTheirControls();

  private:
    // Searches the main window and everything below it, the windows it owns included. Gives null
    // when nothing has that name.
    QWidget* Find(const QString& name) const;
    // The main window, or the window of that name it owns (About, ConfirmMerge).
    QWidget* Window(const QString& name) const;

    // Built in init() and destroyed in cleanup(). The About and confirmation windows are found as
    // its children, so they go with it; no pointer to a control may be kept from one test to the
    // next.
    std::unique_ptr<TForm1> form_;
};

// Runs once, before init() builds the first window, so the application's settings are in place
// when the controls are made.
void LayoutTest::initTestCase() {
    PrepareApplication();
}

void LayoutTest::init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    // show() returns before the window system has put the window on the screen. Without this wait,
    // the checks of visibility, position and focus could run too early.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void LayoutTest::cleanup() {
    form_.reset();
}

QWidget* LayoutTest::Find(const QString& name) const {
    // findChild() looks at descendants and leaves out the object it is called on, so the window's
    // own name has to be compared first.
    if (form_->objectName() == name)
        return form_.get();
    return form_->findChild<QWidget*>(name);
}

QWidget* LayoutTest::Window(const QString& name) const {
    // The owned windows are looked up by class, and the result is null if there is none. Any other
    // name, even a misspelt one, gives the main window, which is why controlsAsLaidOut() compares
    // the name of the window it gets back.
    if (name == QStringLiteral("About"))
        return form_->findChild<TAbout*>();
    if (name == QStringLiteral("ConfirmMerge"))
        return form_->findChild<TConfirmMerge*>();
    return form_.get();
}

namespace {

// The text a control shows: a caption label's, a button's, a label's.
QString Caption(const QWidget& widget) {
    // The kinds are tried in turn, and a control that is none of them, such as a memo or a panel,
    // gives a null string. QString treats null and empty as equal, so such a control matches a
    // description whose text is empty.
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return button->text();
    if (auto* edit = qobject_cast<const LabeledEdit*>(&widget))
        return edit->labelText();
    return {};
}

// The Qt class each kind of control of the shared description is built from in the layouts.
QString QtClassOf(ControlKind kind) {
    // These strings are compared with the name in the meta-object, which includes the namespace
    // and is that of the exact class: a subclass that declares its own Q_OBJECT would not match.
    // Pictures and labels are both QLabel, so the class alone does not tell them apart.
    switch (kind) {
    case ControlKind::Picture:
    case ControlKind::Label:
        return QStringLiteral("QLabel");
    case ControlKind::LabeledEdit:
        return QStringLiteral("quillmere::ui::qt::LabeledEdit");
    case ControlKind::Memo:
        return QStringLiteral("quillmere::ui::qt::Memo");
    case ControlKind::Button:
        return QStringLiteral("QPushButton");
    case ControlKind::Panel:
        return QStringLiteral("QFrame");
    }
    // Reached only by a value outside the listed kinds. With no default case, a compiler can still
    // warn when a new kind is missing from the switch.
    return {};
}

QString FromUtf8(std::string_view text) {
    // The length is passed along because a string_view need not end in a null. Decoding as UTF-8
    // keeps the Cyrillic texts intact.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The longest summary the confirmation shows: every count at its widest, entries left out too.
QString WidestSummary() {
    // Three counts are taken with five digits and the left-out entries with two. A summary with
    // longer numbers is not covered by the fit test that uses this text. The line break makes the
    // last sentence start on a line of its own, whatever the wrapping does before it.
    return QStringLiteral(
        "Новых записей: 88888. Уже есть в torvix.ini: 88888. Повторов в списках игр: 88888. "
        "Не адреса, пропущено: 88.\nОни будут добавлены в секцию [Address]:");
}

} // namespace

// Unit1.ui and Unit3.ui against the descriptions the Win32 windows are built from, so the two never
// drift apart. The confirmation's rows are tagged with its name.
void LayoutTest::controlsAsLaidOut_data() {
    // The columns must be declared before the first row, and each row streams its values in this
    // same order and with these types.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    for (const WindowDescription* window : {&Form1Description(), &ConfirmMergeDescription()}) {
        // Compares addresses, which works because both calls refer to the same description object.
        const bool main = window == &Form1Description();
        for (const ControlDescription& control : window->controls) {
            const Bounds& b = control.bounds;
            // Both windows can have a control of the same name, so the prefix keeps the tags
            // apart: "Button1" is the main window's and "ConfirmMerge Button1" the confirmation's.
            // The test takes the control's name back out of the tag.
            const std::string tag = (main ? std::string() : std::string(window->name) + " ") +
                                    std::string(control.name);
            QTest::newRow(tag.c_str())
                << FromUtf8(window->name) << FromUtf8(control.parent) << QtClassOf(control.kind)
                << QRect(b.left, b.top, b.width, b.height) << FromUtf8(control.text);
        }
    }
}

void LayoutTest::controlsAsLaidOut() {
    QFETCH(QString, window);
    QFETCH(QString, parent);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const QWidget* root = Window(window);
    QVERIFY(root != nullptr);
    // Catches a window name that Window() does not know, for which it would have given the main
    // window.
    QCOMPARE(root->objectName(), window);
    // Takes the last part after a space: "ConfirmMerge Button1" gives "Button1", and a tag without
    // a space is taken whole. A control's name must not contain a space itself.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), -1);
    const QWidget* control = root->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // The search goes through all levels, so it would also find a control that sits in the wrong
    // container. Comparing the parent's name ties the control to its place in the description.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    // A widget's geometry counts from its parent's top left corner, so the bounds of a control
    // inside a panel are relative to that panel, not to the window.
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Caption(*control), text);
    // The confirmation is hidden until it is asked for: its controls are shown with it.
    QVERIFY(control->isVisibleTo(root));
    // A main window row needs the control to be really on the screen, while a confirmation row
    // needs its window to be still hidden.
    QVERIFY(root == form_.get() ? control->isVisible() : !root->isVisible());
}

void LayoutTest::captionsSitThreePixelsAboveTheirFields() {
    for (const char* name : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3"}) {
        const auto* edit = form_->findChild<LabeledEdit*>(QString::fromLatin1(name));
        QVERIFY(edit != nullptr);
        const QLabel* label = edit->EditLabel();
        QCOMPARE(label->objectName(), QString::fromLatin1(name) + QStringLiteral("Label"));
        // The caption is a child of the window and not of the edit: a child widget is clipped to
        // its parent, so it could not be seen above the edit.
        QCOMPARE(label->parentWidget(), form_.get());
        QVERIFY(label->isVisible());
        QCOMPARE(label->x(), edit->x());
        // QRect::bottom() is the last row inside the rectangle, hence the 1. With a gap of 3, a
        // caption at y 10 that is 13 high has its bottom at 22, so the field must start at 22 + 1
        // + 3 = 26.
        QCOMPARE(label->geometry().bottom() + 1 + quillmere::ui::common::kCaptionGap, edit->y());
        // The caption is exactly as large as its text needs in the font in use, so its size is not
        // compared with fixed numbers.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->buddy(), edit);
        QVERIFY(edit->text().isEmpty());
    }
}

void LayoutTest::controlSettings() {
    auto* memo = form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo != nullptr);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The flags are compared as a whole: text can be selected with mouse and keyboard, and neither
    // editing nor following links is let in.
    QCOMPARE(memo->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(memo->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // No sunken client edge, but the etched bevel line around it, as around Panel1.
    QCOMPARE(memo->frameShape(), QFrame::Box);
    QCOMPARE(memo->frameShadow(), QFrame::Sunken);
    QVERIFY(memo->toPlainText().isEmpty());

    auto* notice = form_->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(notice != nullptr);
    QCOMPARE(notice->alignment(), Qt::AlignCenter);
    QVERIFY(notice->wordWrap());
    // The colour is read through the label's foreground role, the one its text is painted with, so
    // setting another role of the palette would not pass.
    QCOMPARE(notice->palette().color(notice->foregroundRole()), QColor(0x80, 0, 0));

    auto* panel = form_->findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->frameShape(), QFrame::Box);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);

    for (const char* name : {"Image1", "Image2", "Image3"}) {
        const auto* image = form_->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(image != nullptr);
        // A picture that failed to load leaves a null pixmap of size 0 by 0, so this also shows
        // that the image was found.
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
    }
}

void LayoutTest::tabOrder() {
    form_->activateWindow();
    // QApplication::focusWidget() is null as long as none of the application's windows is active,
    // so the walk can't begin before this.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Find(QStringLiteral("LabeledEdit1"))->setFocus();

    // The description's order, the panel left out (it takes no focus), round to the start.
    QStringList expected;
    // The start is left out here and added at the end, because the first Tab already leaves it. An
    // order of LabeledEdit1, A, B becomes A, B, LabeledEdit1.
    for (const ControlDescription* control : quillmere::ui::common::TabOrder(Form1Description()))
        if (control->kind != ControlKind::Panel && control->name != "LabeledEdit1")
            expected << FromUtf8(control->name);
    expected << QStringLiteral("LabeledEdit1");
    QStringList visited;
    // Tab is pressed as many times as there are stops, each time on the control that has the focus
    // by then. A missing, extra or swapped stop shifts the names visited, and the comparison of
    // the lists fails.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void LayoutTest::mainWindowAtStartUp() {
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quillmere"));
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quillmere"));
    QCOMPARE(form_->size(), QSize(377, 359));
    // Minimum and maximum both equal to the size keep the user from resizing the window, in line
    // with the missing maximize button.
    QCOMPARE(form_->minimumSize(), QSize(377, 359));
    QCOMPARE(form_->maximumSize(), QSize(377, 359));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!QGuiApplication::windowIcon().isNull());

    const QRect screen = form_->screen()->availableGeometry();
    // Placed before its frame is known: off by half the frame at most.
    const QPoint off = form_->geometry().center() - screen.center();
    // The difference is the whole frame, both sides together. If it adds 16 px in width and 38 in
    // height, the centre may be off by 16 / 2 + 1 = 9 px across and 38 / 2 + 1 = 20 px down. The
    // extra pixel allows for the rounding of the centres to whole pixels.
    const QSize frame = form_->frameGeometry().size() - form_->size();
    QVERIFY2(qAbs(off.x()) <= frame.width() / 2 + 1 && qAbs(off.y()) <= frame.height() / 2 + 1,
             qPrintable(QStringLiteral("%1, %2 px off the centre").arg(off.x()).arg(off.y())));
}

void LayoutTest::aboutWindowAtStartUp() {
    const auto abouts = form_->findChildren<TAbout*>();
    // There is exactly one About window, and it exists, hidden, as soon as the main window is
    // built.
    QCOMPARE(abouts.size(), 1);
    TAbout* about = abouts.front();
    QCOMPARE(about->objectName(), QStringLiteral("About"));
    QVERIFY(!about->isVisible());
    QVERIFY(about->isModal());
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе..."));
    QCOMPARE(about->size(), QSize(265, 113));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    // The fixed texts, each followed by our own detail.
    struct Row {
        const char* name;
        QRect geometry;
        QString text;
        bool wrapped;
    };
    std::vector<Row> rows;
    for (const ControlDescription& control : quillmere::ui::common::AboutDescription().controls) {
        const Bounds& b = control.bounds;
        // The name is kept as a plain pointer into the description, so it must end in a null and
        // outlive the rows. A label that is not sized to its text has a fixed box, and its text is
        // expected to wrap in it.
        rows.push_back({control.name.data(), QRect(b.left, b.top, b.width, b.height),
                        FromUtf8(control.text), !control.sizedToText});
    }
    // QCOMPARE needs both sides to be of the same type, hence the explicit std::size_t.
    QCOMPARE(rows.size(), std::size_t{3});
    for (const Row& row : rows) {
        const auto* label = about->findChild<QLabel*>(QString::fromLatin1(row.name));
        QVERIFY2(label != nullptr, row.name);
        // The position is compared for both sorts of label, the described size only for a wrapped
        // one: the size of a label fitted to its text depends on the font in use.
        QCOMPARE(label->pos(), row.geometry.topLeft());
        if (row.wrapped) {
            QCOMPARE(label->size(), row.geometry.size());
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        } else {
            QCOMPARE(label->size(), label->sizeHint()); // sized to its text
        }
        QCOMPARE(label->wordWrap(), row.wrapped);
        QCOMPARE(label->text(), row.text);
    }
    // These three are checked for being present, not for what they say.
    QVERIFY(!QString::fromUtf8(about::kCredits).isEmpty());
    QVERIFY(!QString::fromUtf8(about::kTorvixHomePage).isEmpty());
    QVERIFY(!QString::fromUtf8(about::kContact).isEmpty());
}

void LayoutTest::confirmationWindow() {
    const WindowDescription& description = ConfirmMergeDescription();
    const auto confirms = form_->findChildren<TConfirmMerge*>();
    QCOMPARE(confirms.size(), 1);
    TConfirmMerge* confirm = confirms.front();
    QCOMPARE(confirm->objectName(), FromUtf8(description.name));
    QVERIFY(!confirm->isVisible());
    QVERIFY(confirm->isModal());
    QCOMPARE(confirm->windowTitle(), FromUtf8(description.caption));
    const QSize size(description.clientWidth, description.clientHeight);
    // Size, minimum and maximum all come from the description's client area, so a change there has
    // to be made in the layout too.
    QCOMPARE(confirm->size(), size);
    QCOMPARE(confirm->minimumSize(), size);
    QCOMPARE(confirm->maximumSize(), size);
    const Qt::WindowFlags flags = confirm->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    // The summary, set when the window is shown, reads from its top left and wraps.
    auto* summary = confirm->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(summary != nullptr);
    QCOMPARE(summary->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(summary->wordWrap());
    // The texts are handed over by Ask(), so before the first question both the summary and the
    // list are empty.
    QVERIFY(summary->text().isEmpty());

    // The list of new lines is a box like the main window's: read-only, unwrapped, framed alike.
    auto* lines = confirm->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(lines != nullptr);
    QVERIFY(lines->isReadOnly());
    QCOMPARE(lines->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(lines->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(lines->focusPolicy(), Qt::StrongFocus);
    QVERIFY(lines->tabChangesFocus());
    QCOMPARE(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(lines->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(lines->frameShape(), QFrame::Box);
    QCOMPARE(lines->frameShadow(), QFrame::Sunken);
    QVERIFY(lines->toPlainText().isEmpty());

    auto* add = confirm->findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* cancel = confirm->findChild<QPushButton*>(QStringLiteral("Button2"));
    QVERIFY(add != nullptr && cancel != nullptr);
    // Enter presses the default button. As both buttons are auto-default, the one with the focus
    // takes over that part, so Enter on Button2 presses Button2 and not Button1.
    QVERIFY(add->isDefault());
    QVERIFY(!cancel->isDefault());
    QVERIFY(add->autoDefault() && cancel->autoDefault());
}

void LayoutTest::confirmationTabOrder() {
    auto* confirm = form_->findChild<TConfirmMerge*>();
    QVERIFY(confirm != nullptr);
    // The description's order round to the start, from its first control ("Добавить"), which has
    // the focus when the window comes up.
    QStringList expected;
    for (const ControlDescription* control :
         quillmere::ui::common::TabOrder(ConfirmMergeDescription()))
        expected << FromUtf8(control->name);
    QVERIFY(!expected.isEmpty());
    const QString start = expected.front();
    // The first name moves to the end, since the first Tab leaves it: A, B, C becomes B, C, A. The
    // name is saved in start beforehand, to be compared with the control that has the focus at the
    // beginning.
    expected << expected.takeFirst();
    QString first;
    QStringList visited;
    // Set up before Ask(), which gives its answer only once the window is closed. The keys must
    // therefore be sent from this callback, while the window is up.
    quillmere::testing::ModalWatcher watcher([&](QWidget& modal) {
        // The window's own focusWidget() is asked, not the application's: it is known even when
        // the window is not the active one, so no wait for activation is needed as in tabOrder().
        first = modal.focusWidget()->objectName();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(modal.focusWidget(), Qt::Key_Tab);
            visited << modal.focusWidget()->objectName();
        }
        // Closes the window as a refusal, which lets Ask() return false. The cast relies on the
        // modal window being a QDialog.
        static_cast<QDialog&>(modal).reject();
    });
    QVERIFY(!confirm->Ask(QStringLiteral("Новых записей: 1."),
                          QStringLiteral("10.0.0.6:7778,u4=1,,,,\n")));
    // Shows that the callback met a window at all. The comparisons are made out here because a
    // failing QCOMPARE inside the lambda would leave just the lambda, not the test.
    QVERIFY(watcher.Met());
    QCOMPARE(first, start);
    QCOMPARE(visited, expected);
}

// The tags name the widgets to look up. The main window's and About's fonts are written out here,
// and the confirmation's are taken from its description, with one row for the window itself and
// one for each of its controls.
void LayoutTest::fontsAreTheRequestedOrTheirSubstitutes_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<int>("pixels");

    QTest::newRow("LabeledEdit1") << QStringLiteral("Tahoma") << 11;
    QTest::newRow("LabeledEdit1Label") << QStringLiteral("Tahoma") << 9;
    QTest::newRow("LabeledEdit3Label") << QStringLiteral("Tahoma") << 9;
    QTest::newRow("Memo1") << QStringLiteral("Courier New") << 12;
    QTest::newRow("Button1") << QStringLiteral("Tahoma") << 9;
    QTest::newRow("Label1") << QStringLiteral("Tahoma") << 9;
    QTest::newRow("Button5") << QStringLiteral("Tahoma") << 11;
    QTest::newRow("About") << QStringLiteral("MS Sans Serif") << 11;
    QTest::newRow("Label3") << QStringLiteral("MS Sans Serif") << 11;
    // The confirmation's, as its description gives them.
    const WindowDescription& confirm = ConfirmMergeDescription();
    QTest::newRow(std::string(confirm.name).c_str())
        << FromUtf8(confirm.font.family) << confirm.font.pixels;
    for (const ControlDescription& control : confirm.controls)
        QTest::newRow((std::string(confirm.name) + " " + std::string(control.name)).c_str())
            << FromUtf8(control.font.family) << control.font.pixels;
}

void LayoutTest::fontsAreTheRequestedOrTheirSubstitutes() {
    QFETCH(QString, requested);
    QFETCH(int, pixels);

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString name = tag.section(QLatin1Char(' '), -1);
    const QWidget* widget = nullptr;
    // A tag equal to its last part, "ConfirmMerge", means the window itself. "ConfirmMerge
    // Button1" is looked up inside that window, as a search from the main window for "Button1"
    // could give the wrong one.
    if (tag.startsWith(QStringLiteral("ConfirmMerge")))
        widget = name == tag ? Window(tag)
                             : Window(QStringLiteral("ConfirmMerge"))->findChild<QWidget*>(name);
    else if (name == QStringLiteral("Label3"))
        widget = form_->findChild<TAbout*>()->findChild<QWidget*>(name);
    else
        widget = Find(name);
    QVERIFY(widget != nullptr);
    // font() reports the family that was asked for, even when it is not installed. What is really
    // drawn with is read from QFontInfo below.
    QCOMPARE(widget->font().family(), requested);
    QCOMPARE(widget->font().pixelSize(), pixels);

    const QString used = QFontInfo(widget->font()).family();
    QStringList allowed{requested};
    // Where no substitutes are registered for the family, the list is empty and just the requested
    // family itself is accepted.
    allowed << QFont::substitutes(requested);
    QVERIFY2(allowed.contains(used, Qt::CaseInsensitive),
             qPrintable(used + QStringLiteral(" is in use, not one of ") +
                        allowed.join(QStringLiteral(", "))));
}

void LayoutTest::textsFitTheirControls_data() {
    // The column holds the window to search, and the last part of the tag is the control. Only
    // controls with a text of their own belong here, as the test refuses an empty one.
    QTest::addColumn<QString>("window");
    for (const char* name : {"LabeledEdit1Label", "LabeledEdit2Label", "LabeledEdit3Label",
                             "Button1", "Label1", "Button2", "Button3", "Button4", "Button5"})
        QTest::newRow(name) << QStringLiteral("Form1");
    QTest::newRow("About Label1") << QStringLiteral("About");
    QTest::newRow("About Label2") << QStringLiteral("About");
    QTest::newRow("About Label3") << QStringLiteral("About");
    // The confirmation's summary is measured with the longest it gives.
    for (const char* name : {"ConfirmMerge Label1", "ConfirmMerge Button1", "ConfirmMerge Button2"})
        QTest::newRow(name) << QStringLiteral("ConfirmMerge");
}

void LayoutTest::textsFitTheirControls() {
    QFETCH(QString, window);

    QWidget* root = Window(window);
    QVERIFY(root != nullptr);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString name = tag.section(QLatin1Char(' '), -1);
    QWidget* control = root->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // The summary is empty until Ask() sets it, so the longest text is put in by hand. The change
    // lasts for this row alone, because init() builds new windows for the next.
    if (window == QStringLiteral("ConfirmMerge") && name == QStringLiteral("Label1"))
        static_cast<QLabel*>(control)->setText(WidestSummary());

    // Measures with the control's own font as it is resolved on this machine, so a wider
    // substitute shows up as a text that no longer fits.
    const QFontMetrics metrics(control->font());
    const QString text = Caption(*control);
    // An empty text would fit anywhere and make the row pass without testing anything.
    QVERIFY(!text.isEmpty());

    // Inside its window.
    QVERIFY2(root->rect().contains(QRect(control->mapTo(root, QPoint()), control->size())),
             "the control lies inside its window");

    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The style decides how much of a button its frame and margins take, so it is asked for
        // the room left, using the button's current state. If a 75 px wide button leaves 69, a
        // text of 70 px fails although it is narrower than the button.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(metrics.horizontalAdvance(text))
                                .arg(room.width())));
        // The height is compared with the whole button and not with the style's contents
        // rectangle, so the text may reach into the margins above and below.
        QVERIFY2(metrics.ascent() + metrics.descent() <= button->height(),
                 "the text is as high as the button at most");
        return;
    }

    auto* label = qobject_cast<QLabel*>(control);
    QVERIFY(label != nullptr);
    // Qt draws a label's text inside its contents rectangle, wrapped when it may wrap.
    const QRect room = label->contentsRect();
    // Measured from the top: centring in a tall box would add a pixel of rounding.
    const int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                      (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The 1000 px of height leave the text free to run to as many lines as it needs at the label's
    // real width. If it wraps to three lines of 14 px, 42 px are needed, and a room of 40 fails.
    // Wrapping breaks between words, so one long word can still stick out sideways, which the
    // width check catches.
    const QRect needed =
        metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1000)), flags, text);
    QVERIFY2(
        needed.width() <= room.width(),
        qPrintable(QStringLiteral("%1 px wide in %2 px").arg(needed.width()).arg(room.width())));
    QVERIFY2(
        needed.height() <= room.height(),
        qPrintable(QStringLiteral("%1 px high in %2 px").arg(needed.height()).arg(room.height())));
    // The notice may wrap, so the checks above would accept two lines if the box were high enough.
    // This one measures the text unwrapped.
    if (name == QStringLiteral("Label1") && window == QStringLiteral("Form1"))
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(), "the notice line is one line");
}

// Makes a main() that creates the application and runs the slots. The moc output is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
