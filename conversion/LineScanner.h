#pragma once

#include "conversion/AlignedBytes.h"
#include "conversion/ByteSource.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::conversion {

// Reads a text file line by line, the way every favourites reader walks its file:
//
//     LineScanner scanner(path);
//     while (!scanner.AtEnd()) { std::string_view line = scanner.NextLine(); ... }
//     scanner.Close();
//
// Because AtEnd() runs before every line, blank lines never reach the caller, leading blanks and
// control bytes are gone, trailing blanks stay, and nothing after the first Ctrl-Z (byte 26) is
// ever read. A file that starts with a UTF-8 byte-order mark is read without it; one that starts
// with a UTF-16LE byte-order mark is read as the same text in UTF-8.
class LineScanner final {
  public:
    // Bytes that may be read past the end of every line NextLine() gives (they belong to no line):
    // a search can load whole vector widths without stopping where the line ends.
    static constexpr std::size_t kReadableAfterLine = 128;

    // Opens the file for reading; throws EInOutError when it cannot be opened.
    explicit LineScanner(const std::string& path);
    // Reads from any source, e.g. a MemorySource.
    explicit LineScanner(std::unique_ptr<ByteSource> source);
    static LineScanner FromText(std::string bytes);

    LineScanner(LineScanner&&) noexcept;
    LineScanner& operator=(LineScanner&&) noexcept;
    ~LineScanner();

    // Skips every byte <= 32 (as unsigned values). True at the end of the file or when the next
    // byte is 26, which stays unread so that every later call is true again. Otherwise false, with
    // the first byte above 32 not yet consumed.
    bool AtEnd() {
        if (begin_ < end_ && (static_cast<unsigned char>(buffer_[begin_]) > 32))
            return false;
        return SkipBlanks();
    }

    // The bytes up to the end of the line, which is consumed. A line ends at LF, at the end of the
    // file, or before a byte 26 (left unread). CR bytes are never part of a line: CR LF ends it,
    // a lone CR is dropped. Lines of any length are returned whole. The view stays valid until the
    // next call on this scanner, and kReadableAfterLine bytes after it can be read.
    std::string_view NextLine() {
        // Most lines lie whole in the buffer and end in an LF, at most a CR before it: those are
        // handed out here, where the next LF is one look at the marks the buffer was read with.
        if (begin_ < plainUpTo_) {
            const std::size_t lineFeed = NextMark(lineFeeds_.get(), begin_);
            if (lineFeed < plainUpTo_) {
                const char* const start = buffer_.get() + begin_;
                std::size_t length = lineFeed - begin_;
                if (length > 0 && start[length - 1] == '\r')
                    --length;
                begin_ = lineFeed + 1;
                return {start, length};
            }
        }
        return NextLineSlowly();
    }

    // The next line that begins with prefix (byte for byte, as NextLine() gives it), the lines
    // before it consumed as AtEnd() and NextLine() would; nothing once AtEnd() is true. Lines
    // whose first byte differs from the prefix's are passed over in the buffer without being
    // handed out, which is what makes a file of mostly other lines quick to read.
    std::optional<std::string_view> NextLineBeginningWith(std::string_view prefix) {
        // Inline, the lines that lie whole in the buffer before any lone CR: the marks of the
        // read give the next line that begins with the prefix's byte and where it ends.
        while (startsWith_ != 0 && !prefix.empty() && prefix[0] == startsWith_ &&
               begin_ < plainUpTo_) {
            const std::size_t start = NextMark(lineStarts_.get(), begin_);
            if (start >= plainUpTo_)
                break;
            const std::size_t lineFeed = NextMark(lineFeeds_.get(), start);
            if (lineFeed >= plainUpTo_)
                break;
            std::string_view line(buffer_.get() + start, lineFeed - start);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            begin_ = lineFeed + 1;
            if (line.starts_with(prefix))
                return line;
        }
        return NextLineBeginningWithSlowly(prefix);
    }

    // Closes the file; throws EInOutError when that fails. The destructor closes it too, quietly.
    void Close();

  private:
    // The first mark at or after from; the marks have one at end_, where the search stops at the
    // latest.
    static std::size_t NextMark(const std::uint64_t* marks, std::size_t from) {
        std::size_t word = from / 64;
        std::uint64_t bits = marks[word] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0)
            bits = marks[++word];
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    std::optional<std::string_view> NextLineBeginningWithSlowly(std::string_view prefix);
    bool Fill(); // reads more bytes after the unread ones; false at the end of the source
    void MarkBuffer(std::size_t size); // the marks of buffer_'s first size bytes; cuts at Ctrl-Z
    bool SkipBlanks();
    std::string_view NextLineSlowly();
    std::size_t PastLastLineFeed() const; // after the last LF in [begin_, end_), or begin_
    std::string_view GatheredLine();      // line_, with the bytes after it that may be read

    std::unique_ptr<ByteSource> source_;
    AlignedBytes buffer_; // capacity_ bytes and kReadableAfterLine more; reads land at its start
    std::unique_ptr<std::uint64_t[]> lineFeeds_; // bit i: buffer_[i] is an LF; and a bit at end_
    // Once NextLineBeginningWith() has been called: bit i, a line begins at buffer_[i] with the
    // byte startsWith_; and a bit at end_.
    std::unique_ptr<std::uint64_t[]> lineStarts_;
    char startsWith_ = 0;
    std::size_t capacity_ = 0;
    std::size_t readSize_ = std::size_t{4} * 1024; // the next read's size; grows to a limit
    std::size_t begin_ = 0;                        // first unread byte in buffer_
    std::size_t end_ = 0;                          // one past the last valid byte in buffer_
    bool sourceAtEnd_ = false;
    bool encodingKnown_ = false;
    std::size_t plainUpTo_ = 0; // the buffer's first CR that is not followed by an LF, or end_
    std::string line_; // a line that did not fit in the buffer, or one with CRs to drop, and
                       // kReadableAfterLine bytes more
};

} // namespace quillmere::conversion
