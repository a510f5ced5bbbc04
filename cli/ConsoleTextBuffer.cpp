/*
 * Collects written bytes in waiting_ and converts them to UTF-16 for the sink. No put area is set,
 * so single characters arrive through overflow, which passes them to xsputn; a newline there, a
 * flush through sync or the destructor then calls Drain, the one place that decodes and empties
 * the buffer.
 */
#include "cli/ConsoleTextBuffer.h"

#include "conversion/Unicode.h"

#include <utility>

namespace quillmere::cli {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of bytes at the end of text that begin a character still to be finished: a lead
// byte of a longer sequence followed by fewer continuation bytes than it announces.
std::size_t UnfinishedTail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if (IsContinuation(byte))
            continue;
        // For a tail of E2 82, the lead byte is found at back = 2 and announces 3 bytes, so 2 are
        // held back. ASCII and invalid leads count as 1 and are never held.
        const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                                                  : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

ConsoleTextBuffer::ConsoleTextBuffer(Sink sink) : sink_(std::move(sink)) {}

ConsoleTextBuffer::~ConsoleTextBuffer() {
    Drain(true);
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ConsoleTextBuffer::xsputn(const char* bytes, std::streamsize count) {
    const std::string_view text(bytes, static_cast<std::size_t>(count));
    waiting_ += text;
    // One newline sends everything waiting, including whole characters after it: "a\nb" goes out
    // complete.
    if (text.find('\n') != std::string_view::npos && !Drain(false))
        return 0;
    return count;
}

int ConsoleTextBuffer::sync() {
    return Drain(false) ? 0 : -1;
}

bool ConsoleTextBuffer::Drain(bool whole) {
    const std::size_t keep = whole ? 0 : UnfinishedTail(waiting_);
    const std::string_view text = std::string_view(waiting_).substr(0, waiting_.size() - keep);
    if (text.empty())
        return true;
    std::u16string wide;
    // Enough for any input, since UTF-8 never needs fewer bytes than UTF-16 needs units.
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const std::size_t length = conversion::DecodeUtf8Sequence(text.substr(at), code);
        conversion::AppendUtf16(wide, length == 0 ? kReplacement : code);
        // After a malformed byte, decoding resumes at the very next one, so the loop always
        // advances.
        at += length == 0 ? 1 : length;
    }
    // Erased before the sink runs, so text it refuses is not sent again by a later flush.
    waiting_.erase(0, text.size());
    return sink_(wide);
}

} // namespace quillmere::cli
