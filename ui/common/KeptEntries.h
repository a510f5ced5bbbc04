#pragma once

#include "conversion/OutputList.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui::common {

// The list a window's run fills: every entry goes on to the box's own list (shown) and is kept
// here as its bytes, so that the merge into torvix.ini takes exactly the entries the box shows,
// whatever the box does to show them (a long line cut, bytes that are not UTF-8).
class KeptEntries final : public conversion::OutputList {
  public:
    explicit KeptEntries(conversion::OutputList& shown) : shown_(shown) {}

    void Clear() override;
    void Add(std::string_view entry) override;

    const std::vector<std::string>& Entries() const noexcept { return entries_; }

  private:
    conversion::OutputList& shown_;
    std::vector<std::string> entries_;
};

} // namespace quillmere::ui::common
