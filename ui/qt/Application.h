#pragma once

class QLocale;
class QWidget;

namespace quillmere::ui::qt {

// Everything the program sets up once before its first window: the application's name
// "Quillmere" (it names the task-bar button and titles the main window and the error boxes), its
// icon, the font substitutes, Qt's own texts in the user's language, and no settings kept. Needs a
// QApplication; the tests call it too.
void PrepareApplication();

// Keeps Qt from writing settings of its own for the program (the file dialog's history, sidebar
// and view) into the user's configuration folder, or reading them from there.
void KeepNoSettings();

// Puts Qt's own texts (the file dialog, the text boxes' context menus, the message boxes' buttons)
// into the language of `locale` from Qt's translations, replacing the ones loaded before; Qt's
// English where there is no translation. The program's own texts are Russian whatever the
// locale.
void LoadQtTranslations(const QLocale& locale);

// Places a window in the centre of its screen's work area (the available area), by its frame
// (title bar and borders included). Called before the window is first shown, when only the client
// area is known; the window is placed again by its frame once the window manager has framed it.
void CentreOnWorkArea(QWidget& window);

} // namespace quillmere::ui::qt
