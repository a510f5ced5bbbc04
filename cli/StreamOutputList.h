#pragma once

#include "conversion/OutputList.h"

#include <cstdio>
#include <vector>

namespace quillmere::cli {

// Writes every entry, as raw bytes followed by a line feed, to a stream as soon as it is
// appended, so memory stays flat however many favourites there are. There is nothing to take back
// on Clear(): a run clears only before its first entry.
class StreamOutputList final : public conversion::OutputList {
  public:
    explicit StreamOutputList(std::FILE* stream);

    void Clear() override {}
    void Add(std::string_view entry) override;
    void AddEntries(std::string_view entries) override;

    // Writes out what is buffered; false when the stream failed (a closed pipe, a full disk).
    bool Flush();

  private:
    void Write(std::string_view bytes);

    std::FILE* stream_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

} // namespace quillmere::cli
