#pragma once

#include <QString>

class QWidget;

namespace quillmere::ui::qt {

// The error box of a failed run, over parent: the text with the error icon and an OK button,
// titled with the application's name, and wide enough for its whole title. Returns when it is
// closed.
void ShowErrorBox(QWidget* parent, const QString& text);

} // namespace quillmere::ui::qt
