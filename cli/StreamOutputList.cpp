/*
 * Collects entries in a buffer of 1 MiB and passes them on to a C stream. Add and AddEntries fill
 * the buffer and Flush empties it through Write; the caller must end with Flush, or the last
 * entries stay behind. Failures are not thrown: the first is kept in error_, and each later Flush
 * returns false.
 */
#include "cli/StreamOutputList.h"

#include "cli/TerminalText.h"

#include <algorithm>
#include <cerrno>

namespace quillmere::cli {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

} // namespace

StreamOutputList::StreamOutputList(std::FILE* stream, ControlBytes controlBytes)
    : stream_(stream), controlBytes_(controlBytes) {
    buffer_.reserve(kBufferSize);
}

void StreamOutputList::Write(const char* bytes, std::size_t count) {
    // Cleared so that an errno left by an earlier call is not taken for this failure; EIO stands
    // in when none is set.
    errno = 0;
    if (std::fwrite(bytes, 1, count, stream_) != count && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

void StreamOutputList::Add(std::string_view entry) {
    if (controlBytes_ == ControlBytes::kAsQuestionMarks)
        AddAsItIs(ForTerminal(entry));
    else
        AddAsItIs(entry);
}

void StreamOutputList::AddAsItIs(std::string_view entry) {
    if (buffer_.size() + entry.size() + 1 > kBufferSize)
        Flush();
    if (entry.size() + 1 > kBufferSize) {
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
        // What is buffered came earlier and must go out first.
        Flush();
        Write(entries.data(), entries.size());
        return;
    }
    // The batch is below 64 KiB here, so after a flush it fits.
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
