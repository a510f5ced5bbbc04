#include "conversion/LineScanner.h"

#include "conversion/ByteOrderMark.h"
#include "conversion/LineEnds.h"
#include "conversion/MemorySource.h"
#include "conversion/ReadOnlyFile.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

namespace {

constexpr std::size_t kChunk = std::size_t{256} * 1024;

} // namespace

LineScanner::LineScanner(const std::string& path)
    : LineScanner(std::make_unique<ReadOnlyFile>(path)) {}

LineScanner::LineScanner(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

LineScanner LineScanner::FromText(std::string bytes) {
    return LineScanner(std::make_unique<MemorySource>(std::move(bytes)));
}

LineScanner::LineScanner(LineScanner&&) noexcept = default;
LineScanner& LineScanner::operator=(LineScanner&&) noexcept = default;

LineScanner::~LineScanner() {
    if (source_) {
        try {
            source_->Close();
        } catch (...) {
            // Nothing sensible to do about a failed close while unwinding.
        }
    }
}

void LineScanner::Close() {
    if (source_)
        source_->Close();
}

bool LineScanner::Fill() {
    if (sourceAtEnd_)
        return false;
    if (!encodingKnown_) {
        encodingKnown_ = true;
        SkipByteOrderMark(source_);
    }
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    plainUpTo_ = 0; // the marks are of bytes that have moved
    // Reads start small, so that a small file costs little, and double up to kChunk.
    if (capacity_ < end_ + readSize_) {
        const std::size_t capacity = end_ + readSize_;
        // Zeroed once: the bytes past the text are read by searches but never used. Aligned, as
        // every read lands at its start (Fill is only called once the buffer is used up).
        AlignedBytes bigger = MakeAlignedBytes(capacity + kReadableAfterLine);
        if (end_ > 0)
            std::memcpy(bigger.get(), buffer_.get(), end_);
        buffer_ = std::move(bigger);
        capacity_ = capacity;
        lineFeeds_ = std::make_unique_for_overwrite<std::uint64_t[]>(LineEndWords(capacity));
        if (startsWith_ != 0)
            lineStarts_ = std::make_unique_for_overwrite<std::uint64_t[]>(LineEndWords(capacity));
    }
    readSize_ = std::min(readSize_ * 2, kChunk);
    const std::size_t count = source_->Read(buffer_.get() + end_, capacity_ - end_);
    if (count == 0) {
        sourceAtEnd_ = true;
        return false;
    }
    MarkBuffer(end_ + count);
    return end_ > begin_;
}

void LineScanner::MarkBuffer(std::size_t size) {
    // Nothing after a Ctrl-Z is text: the bytes end there, and the source is not read further.
    const LineEndMarks marks =
        startsWith_ == 0
            ? MarkLineEnds(buffer_.get(), size, lineFeeds_.get())
            : MarkLineEnds(buffer_.get(), size, lineFeeds_.get(), {startsWith_, lineStarts_.get()});
    if (marks.textSize < size)
        sourceAtEnd_ = true;
    end_ = marks.textSize;
    plainUpTo_ = marks.firstLoneCr;
}

bool LineScanner::SkipBlanks() {
    for (;;) {
        while (begin_ < end_) {
            if (static_cast<unsigned char>(buffer_[begin_]) > 32)
                return false;
            ++begin_;
        }
        if (!Fill())
            return true;
    }
}

std::size_t LineScanner::PastLastLineFeed() const {
    // The mark at end_ itself does not count.
    std::size_t word = end_ / 64;
    std::uint64_t bits = lineFeeds_[word] & ((std::uint64_t{1} << (end_ % 64)) - 1);
    for (;;) {
        if (bits != 0) {
            const std::size_t lineFeed =
                word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
            return lineFeed >= begin_ ? lineFeed + 1 : begin_;
        }
        if (word == begin_ / 64)
            return begin_;
        bits = lineFeeds_[--word];
    }
}

std::optional<std::string_view> LineScanner::NextLineBeginningWithSlowly(std::string_view prefix) {
    // A line never begins with a byte of 32 or below; such a prefix is left to the plain loop.
    const bool searchable = !prefix.empty() && static_cast<unsigned char>(prefix[0]) > 32;
    if (searchable && prefix[0] != startsWith_) {
        // From now on every read marks where lines begin with that byte; the bytes in the buffer
        // are marked again at once. Marks made from the buffer's first byte on are right from
        // begin_ on: begin_ lies after the first LF of the buffer, or that first byte was where a
        // line or the blanks before one begin.
        startsWith_ = prefix[0];
        if (capacity_ > 0) {
            lineStarts_ = std::make_unique_for_overwrite<std::uint64_t[]>(LineEndWords(capacity_));
            MarkBuffer(end_);
        }
    }
    for (;;) {
        if (searchable && begin_ < end_) {
            // begin_ is where a line or the blanks before one begin. The lines of the buffer that
            // begin with another byte are passed over, except the last one when it has no LF in
            // the buffer: it may go on in the next read, and is read the plain way below.
            const std::size_t start = NextMark(lineStarts_.get(), begin_);
            begin_ = start < end_ ? start : PastLastLineFeed();
        }
        if (AtEnd())
            return std::nullopt;
        const std::string_view line = NextLine();
        if (line.starts_with(prefix))
            return line;
    }
}

std::string_view LineScanner::GatheredLine() {
    const std::size_t length = line_.size();
    line_.resize(length + kReadableAfterLine);
    return {line_.data(), length};
}

std::string_view LineScanner::NextLineSlowly() {
    // Lines that span several reads, and lines with CRs inside, are gathered in line_; a line
    // that lies whole in the buffer with at most a CR before its LF is still returned as a view.
    line_.clear();
    bool gathering = false;
    for (;;) {
        if (begin_ == end_) {
            if (!Fill())
                return GatheredLine();
            continue;
        }
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : available;
        // A line also ends where the bytes end after a Ctrl-Z (see Fill).
        const bool complete = newline || sourceAtEnd_;

        std::string_view piece(start, length);
        const std::size_t firstCr = piece.find('\r');
        if (!gathering && complete &&
            (firstCr == std::string_view::npos || firstCr == length - 1)) {
            begin_ += length + (newline ? 1 : 0);
            return firstCr == std::string_view::npos ? piece : piece.substr(0, length - 1);
        }

        gathering = true;
        for (std::size_t from = 0; from < piece.size();) {
            const std::size_t cr = piece.find('\r', from);
            const std::size_t upTo = cr == std::string_view::npos ? piece.size() : cr;
            line_.append(piece.data() + from, upTo - from);
            from = upTo + 1;
        }
        begin_ += length;
        if (newline) {
            ++begin_;
            return GatheredLine();
        }
    }
}

} // namespace quillmere::conversion
