#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace quillmere::cli {

// A stream buffer that takes UTF-8 text and hands it on as UTF-16, for a Windows console: the
// console shows bytes in its own code page (CP866 on a Russian system), so a path written in
// UTF-8 would show as "╨Ш╨│╤А╤Л", while WriteConsoleW shows every character as written.
// The text goes to the sink at every line end and every flush, in whole characters: a character
// whose bytes are not all written yet waits for the rest. A byte that is no part of a well-formed
// sequence becomes U+FFFD. When the sink fails (returns false), the stream fails as a failed write
// would; the text it was given is dropped. Whatever waits when the buffer is destroyed is handed
// on, an unfinished character as U+FFFD.
class ConsoleTextBuffer final : public std::streambuf {
  public:
    using Sink = std::function<bool(std::u16string_view)>;

    explicit ConsoleTextBuffer(Sink sink);
    ~ConsoleTextBuffer() override;

    ConsoleTextBuffer(const ConsoleTextBuffer&) = delete;
    ConsoleTextBuffer& operator=(const ConsoleTextBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    // Hands the waiting bytes on, all of them when whole is set, else up to an unfinished
    // character at their end.
    bool Drain(bool whole);

    Sink sink_;
    std::string waiting_;
};

} // namespace quillmere::cli
