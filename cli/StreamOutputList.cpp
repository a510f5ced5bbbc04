#include "cli/StreamOutputList.h"

#include <cstring>

namespace quillmere::cli {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
}

StreamOutputList::StreamOutputList(std::FILE* stream) : stream_(stream) {
    buffer_.reserve(kBufferSize);
}

void StreamOutputList::Add(std::string_view entry) {
    if (buffer_.size() + entry.size() + 1 > kBufferSize)
        Flush();
    if (entry.size() + 1 > kBufferSize) {
        failed_ |= std::fwrite(entry.data(), 1, entry.size(), stream_) != entry.size();
        failed_ |= std::fputc('\n', stream_) == EOF;
        return;
    }
    buffer_.insert(buffer_.end(), entry.begin(), entry.end());
    buffer_.push_back('\n');
}

bool StreamOutputList::Flush() {
    if (!buffer_.empty()) {
        failed_ |= std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size();
        buffer_.clear();
    }
    failed_ |= std::fflush(stream_) != 0;
    return !failed_;
}

} // namespace quillmere::cli
