#pragma once

#include "conversion/OutputList.h"

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quillmere::ui::win32 {

// Memo1 as the list a conversion run fills. The entries are gathered and reach the box with
// Show(), in one update; in the box's text every entry is followed by CR LF.
class MemoOutputList final : public conversion::OutputList {
  public:
    explicit MemoOutputList(HWND memo) : memo_(memo) {}

    void Clear() override;
    void Add(std::string_view entry) override;

    // Replaces the box's text with the entries gathered since the last Clear().
    void Show();

  private:
    HWND memo_;
    std::u16string text_;
};

} // namespace quillmere::ui::win32
