#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::conversion {

// The ordered lines a conversion run produces: emptied at the start of a run, then only ever
// appended to, one address entry a call. The window's output box, the command-line tool's
// standard output and the tests each provide one.
class OutputList {
  public:
    virtual ~OutputList() = default;

    virtual void Clear() = 0;
    virtual void Add(std::string_view entry) = 0;

    // Appends many entries in one call: each of them followed by an LF, which no entry holds.
    // Readers of large files hand their entries over this way, a buffer at a time; a list that
    // keeps text can take the buffer whole instead of one entry a call.
    virtual void AddEntries(std::string_view entries);
};

// Keeps the entries in memory.
class StringOutputList final : public OutputList {
  public:
    void Clear() override { entries_.clear(); }
    void Add(std::string_view entry) override { entries_.emplace_back(entry); }

    const std::vector<std::string>& Entries() const noexcept { return entries_; }

  private:
    std::vector<std::string> entries_;
};

} // namespace quillmere::conversion
