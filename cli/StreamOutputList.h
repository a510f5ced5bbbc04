#pragma once

#include "conversion/OutputList.h"

#include <cstdio>
#include <vector>

namespace quillmere::cli {

// How the bytes of an entry reach the stream.
enum class ControlBytes {
    kRaw,             // as they are, for pipes and files
    kAsQuestionMarks, // control characters shown as "?", for a terminal (ForTerminal)
};

// Writes every entry, followed by a line feed, to a stream as soon as it is appended, so memory
// stays flat however many favourites there are. There is nothing to take back on Clear(): a run
// clears only before its first entry.
class StreamOutputList final : public conversion::OutputList {
  public:
    StreamOutputList(std::FILE* stream, ControlBytes controlBytes);

    void Clear() override {}
    void Add(std::string_view entry) override;
    void AddEntries(std::string_view entries) override;

    // Writes out what is buffered; false when the stream failed (a closed pipe, a full disk).
    bool Flush();
    // The errno of the first failure; 0 while none has happened.
    int Error() const noexcept { return error_; }

  private:
    void Write(const char* bytes, std::size_t count);
    void AddAsItIs(std::string_view entry);

    std::FILE* stream_;
    ControlBytes controlBytes_;
    std::vector<char> buffer_;
    int error_ = 0;
};

} // namespace quillmere::cli
