#include "conversion/ByteOrderMark.h"

#include "conversion/Utf16LeSource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quillmere::conversion {

namespace {

// The source's bytes before any decoding: the first few are kept so that a byte-order mark can
// be recognised and the rest handed on unchanged.
class PrefixedSource final : public ByteSource {
  public:
    PrefixedSource(std::string prefix, std::unique_ptr<ByteSource> inner)
        : prefix_(std::move(prefix)), inner_(std::move(inner)) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        if (position_ < prefix_.size()) {
            const std::size_t count = std::min(capacity, prefix_.size() - position_);
            std::memcpy(buffer, prefix_.data() + position_, count);
            position_ += count;
            return count;
        }
        return inner_->Read(buffer, capacity);
    }
    void Close() override { inner_->Close(); }

  private:
    std::string prefix_;
    std::size_t position_ = 0;
    std::unique_ptr<ByteSource> inner_;
};

} // namespace

void SkipByteOrderMark(std::unique_ptr<ByteSource>& source) {
    std::string head;
    alignas(64) char byte[3]; // as every read buffer, see AlignedBytes.h
    while (head.size() < 3) {
        const std::size_t count = source->Read(byte, 3 - head.size());
        if (count == 0)
            break;
        head.append(byte, count);
    }
    if (head.size() >= 2 && head[0] == '\xFF' && head[1] == '\xFE') {
        source = std::make_unique<Utf16LeSource>(
            std::make_unique<PrefixedSource>(head.substr(2), std::move(source)));
    } else if (head == "\xEF\xBB\xBF") {
        // Nothing to keep: the mark is not text.
    } else if (!head.empty()) {
        source = std::make_unique<PrefixedSource>(std::move(head), std::move(source));
    }
}

} // namespace quillmere::conversion
