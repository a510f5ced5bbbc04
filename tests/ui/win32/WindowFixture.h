#pragma once

#include "ui/win32/Unit1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillmere::testing {

// A fresh main window for every test, shown and active, as at start-up.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HWND Form() const { return form_->Handle(); }
    HWND Control(std::string_view name) const;
    ui::win32::TAbout& About() { return form_->About(); }

    void Type(std::string_view field, const std::wstring& text) const;
    void Click(std::string_view button) const;
    std::wstring Memo() const;

  private:
    std::unique_ptr<ui::win32::TForm1> form_;
};

} // namespace quillmere::testing
