#pragma once

#include "conversion/OutputList.h"
#include "ui/qt/Memo.h"

#include <QString>
#include <vector>

namespace quillmere::ui::qt {

// Memo1 as the list a conversion run fills. The entries are gathered and only reach the box with
// Show(), in one setPlainText, so that a run of 100,000 entries costs the box one layout of the
// text and not one update per line. In the box's text every entry is followed by a line break.
// An entry too long for the box is cut as it is added (CutLongLine): only its rest is kept beside
// the text, never a second copy of the whole list.
class MemoOutputList final : public conversion::OutputList {
  public:
    explicit MemoOutputList(Memo& memo) : memo_(memo) {}

    void Clear() override;
    void Add(std::string_view entry) override;

    // Replaces the box's text with the entries gathered since the last Clear().
    void Show();

  private:
    Memo& memo_;
    QString text_;
    std::vector<CutLine> cuts_;
};

} // namespace quillmere::ui::qt
