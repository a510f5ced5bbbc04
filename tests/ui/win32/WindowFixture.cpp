/*
 * Gives each test a live main window and drives its controls by name, with window messages sent on
 * the test's own thread.
 */
#include "tests/ui/win32/WindowFixture.h"

#include "tests/ui/win32/WindowTestSupport.h"
#include "ui/win32/WideText.h"

namespace quillmere::testing {

void WindowFixture::SetUp() {
    form_ = std::make_unique<ui::win32::TForm1>();
    ShowWindow(Form(), SW_SHOW);
    SetForegroundWindow(Form());
    SetActiveWindow(Form());
    ProcessPendingMessages();
}

void WindowFixture::TearDown() {
    // The window is destroyed first, so that the drain below also clears what its destruction left
    // queued.
    form_.reset();
    ProcessPendingMessages();
}

HWND WindowFixture::Control(std::string_view name) const {
    const HWND control = form_->Control(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void WindowFixture::Type(std::string_view field, const std::wstring& text) const {
    SetWindowTextW(Control(field), text.c_str());
}

void WindowFixture::Click(std::string_view button) const {
    // Sent, not posted, so it returns only after the button's handler has.
    SendMessageW(Control(button), BM_CLICK, 0, 0);
    ProcessPendingMessages();
}

std::wstring WindowFixture::Memo() const {
    return ui::win32::WindowText(Control("Memo1"));
}

} // namespace quillmere::testing
