#include "ui/qt/ErrorBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace quillmere::ui::qt {

void ShowErrorBox(QWidget* parent, const QString& text) {
    const QString title = QGuiApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // The text names a file, whose name may look like markup ("<b>"): it is shown as written.
    box.setTextFormat(Qt::PlainText);
    // A short message makes a box narrower than its title bar needs: the window manager would cut
    // the title to "Q…re". Room for the title in a bold font, the window's icon and three title
    // bar buttons keeps it whole.
    QFont bold = box.font();
    bold.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar + 2 * 16;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

} // namespace quillmere::ui::qt
