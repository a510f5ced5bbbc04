#include "cli/StreamOutputList.h"

#include <algorithm>
#include <cerrno>

namespace quillmere::cli {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// The length of the well-formed UTF-8 character of two to four bytes at the start of bytes, or 0
// when none begins there (no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80; // the range of the byte after the lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t at = 2; at < length; ++at)
        if (byte(at) < 0x80 || byte(at) > 0xBF)
            return 0;
    return length;
}

#ifdef _WIN32
// The console takes a byte outside UTF-8 as a character of its code page, where 0x80 to 0x9F are
// letters ("Ы" in code page 866) or signs ("›" in 1252), not controls.
constexpr bool kStrayHighBytesMayBeControls = false;
#else
// A terminal that is not in UTF-8 takes 0x80 to 0x9F as the C1 controls (0x9B begins a control
// sequence, as ESC [ does); one in UTF-8 shows a byte outside it as a replacement character.
constexpr bool kStrayHighBytesMayBeControls = true;
#endif

} // namespace

StreamOutputList::StreamOutputList(std::FILE* stream, ControlBytes controlBytes)
    : stream_(stream), controlBytes_(controlBytes) {
    buffer_.reserve(kBufferSize);
}

void StreamOutputList::Write(const char* bytes, std::size_t count) {
    errno = 0;
    if (std::fwrite(bytes, 1, count, stream_) != count && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

void StreamOutputList::AppendMasked(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (buffer_.size() + 4 > kBufferSize) // room for the longest character
            Flush();
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) { // C0 controls and DEL
            buffer_.push_back(byte < 32 || byte == 127 ? '?' : bytes[at]);
            ++at;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(bytes.substr(at));
        if (length == 0) {
            buffer_.push_back(kStrayHighBytesMayBeControls && byte <= 0x9F ? '?' : bytes[at]);
            ++at;
        } else if (byte == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) <= 0x9F) {
            buffer_.push_back('?'); // U+0080 to U+009F: the C1 controls, encoded in UTF-8
            at += 2;
        } else {
            buffer_.insert(buffer_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            at += length;
        }
    }
}

void StreamOutputList::Add(std::string_view entry) {
    if (buffer_.size() + entry.size() + 1 > kBufferSize)
        Flush();
    if (controlBytes_ == ControlBytes::kAsQuestionMarks) {
        AppendMasked(entry);
    } else if (entry.size() + 1 > kBufferSize) {
        Write(entry.data(), entry.size());
    } else {
        buffer_.insert(buffer_.end(), entry.begin(), entry.end());
    }
    if (buffer_.size() == kBufferSize)
        Flush();
    buffer_.push_back('\n');
}

void StreamOutputList::AddEntries(std::string_view entries) {
    if (controlBytes_ == ControlBytes::kAsQuestionMarks) {
        OutputList::AddEntries(entries); // one entry at a time, each masked
        return;
    }
    // A reader's batch is large already: it goes out as it is, not copied once more.
    if (entries.size() >= kBufferSize / 16) {
        Flush();
        Write(entries.data(), entries.size());
        return;
    }
    if (buffer_.size() + entries.size() > kBufferSize)
        Flush();
    buffer_.insert(buffer_.end(), entries.begin(), entries.end());
}

bool StreamOutputList::Flush() {
    if (!buffer_.empty()) {
        Write(buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    errno = 0;
    if (std::fflush(stream_) != 0 && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
    return error_ == 0;
}

} // namespace quillmere::cli
