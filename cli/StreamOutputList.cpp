#include "cli/StreamOutputList.h"

#include <cstring>

namespace quillmere::cli {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

StreamOutputList::StreamOutputList(std::FILE* stream) : stream_(stream) {
    buffer_.reserve(kBufferSize);
}

void StreamOutputList::Write(std::string_view bytes) {
    failed_ |= std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size();
}

void StreamOutputList::Add(std::string_view entry) {
    if (buffer_.size() + entry.size() + 1 > kBufferSize)
        Flush();
    if (entry.size() + 1 > kBufferSize) {
        Write(entry);
        Write("\n");
        return;
    }
    buffer_.insert(buffer_.end(), entry.begin(), entry.end());
    buffer_.push_back('\n');
}

void StreamOutputList::AddEntries(std::string_view entries) {
    // A reader's batch is large already: it goes out as it is, not copied once more.
    if (entries.size() >= kBufferSize / 16) {
        Flush();
        Write(entries);
        return;
    }
    if (buffer_.size() + entries.size() > kBufferSize)
        Flush();
    buffer_.insert(buffer_.end(), entries.begin(), entries.end());
}

bool StreamOutputList::Flush() {
    if (!buffer_.empty()) {
        Write({buffer_.data(), buffer_.size()});
        buffer_.clear();
    }
    failed_ |= std::fflush(stream_) != 0;
    return !failed_;
}

} // namespace quillmere::cli
