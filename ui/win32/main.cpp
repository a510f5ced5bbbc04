// quillmere.exe: the window on Windows.

#include "ui/win32/Application.h"
#include "ui/win32/Unit1.h"

// Prepares the application before Form1 is constructed, and keeps Form1 alive until the event loop
// has returned.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    using namespace quillmere::ui::win32;
    PrepareApplication(instance);
    TForm1 Form1;
    ShowWindow(Form1.Handle(), show);
    UpdateWindow(Form1.Handle());
    return RunEventLoop();
}
