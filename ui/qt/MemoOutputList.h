#pragma once

#include "conversion/OutputList.h"
#include <QString>

namespace quillmere::ui {

class MemoView;

// Memo1 as the list a conversion run fills. The entries are gathered and only reach the box with
// Show(), in one update, so that a run of 100,000 entries costs one pass of the box over the text
// and not one update per line. In the box's text every entry is followed by a line break.
class MemoOutputList final : public conversion::OutputList {
  public:
    explicit MemoOutputList(MemoView& memo) : memo_(memo) {}

    void Clear() override;
    void Add(std::string_view entry) override;

    // Replaces the box's text with the entries gathered since the last Clear().
    void Show();

  private:
    MemoView& memo_;
    QString text_;
};

} // namespace quillmere::ui
