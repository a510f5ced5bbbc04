#pragma once

class QWidget;

namespace quillmere::ui {

// Everything the program sets up once before its first window: the application's names (the
// display name "Quillmere" titles the task-bar button, the main window and the error boxes), its
// icon and the font substitutes. Needs a QApplication; the tests call it too.
void PrepareApplication();

// Places a window so that its client area is centred on the available area of its screen.
void CentreOnScreen(QWidget& window);

} // namespace quillmere::ui
