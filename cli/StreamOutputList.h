#pragma once

#include "conversion/OutputList.h"

#include <cstdio>
#include <vector>

namespace quillmere::cli {

// How the bytes of an entry reach the stream.
enum class ControlBytes {
    kRaw,             // as they are, for pipes and files
    kAsQuestionMarks, // control characters shown as "?", as ls does on a terminal, so that an
                      // entry cannot move the cursor, clear the screen or retitle the window:
                      // bytes below 32 and 127, the C1 controls encoded in UTF-8 (C2 80 to C2 9F,
                      // one "?" each) and, but on Windows, the bytes 0x80 to 0x9F that are no
                      // part of a UTF-8 character (C1 controls to a terminal not in UTF-8)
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
    void AppendMasked(std::string_view bytes);

    std::FILE* stream_;
    ControlBytes controlBytes_;
    std::vector<char> buffer_;
    int error_ = 0;
};

} // namespace quillmere::cli
