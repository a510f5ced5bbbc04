#pragma once

class QWidget;

namespace quillmere::ui {

// Everything the program sets up once before its first window: the application's names (the
// display name "Quillmere" titles the task-bar button, the main window and the error boxes), its
// icon and the font substitutes. Needs a QApplication; the tests call it too.
void PrepareApplication();

// Places a window in the centre of the available area of its screen. Called before the window
// is first shown, when its frame is not known yet, so it may be off by half the frame's width.
void CentreOnScreen(QWidget& window);

} // namespace quillmere::ui
