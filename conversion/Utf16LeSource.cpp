#include "conversion/Utf16LeSource.h"

#include "conversion/Unicode.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

} // namespace

Utf16LeSource::Utf16LeSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

bool Utf16LeSource::Refill() {
    // Keep undecoded bytes (half a unit, or a high surrogate waiting for its pair) in front.
    raw_.erase(0, rawPos_);
    rawPos_ = 0;
    while (!innerAtEnd_ && raw_.size() < 4) {
        const std::size_t old = raw_.size();
        raw_.resize(old + kChunk);
        const std::size_t count = inner_->Read(raw_.data() + old, kChunk);
        raw_.resize(old + count);
        if (count == 0)
            innerAtEnd_ = true;
        else
            break;
    }

    decoded_.clear();
    decodedPos_ = 0;
    const auto unitAt = [this](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(raw_[i])) |
               (static_cast<char32_t>(static_cast<unsigned char>(raw_[i + 1])) << 8);
    };
    std::size_t i = 0;
    while (i + 1 < raw_.size()) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit)) {
            if (i + 3 >= raw_.size()) {
                if (!innerAtEnd_)
                    break; // its pair may come with the next read
                AppendUtf8(decoded_, kReplacementCharacter);
                i += 2;
                continue;
            }
            const char32_t low = unitAt(i + 2);
            if (IsLowSurrogate(low)) {
                AppendUtf8(decoded_, CombineSurrogates(unit, low));
                i += 4;
            } else {
                AppendUtf8(decoded_, kReplacementCharacter);
                i += 2;
            }
        } else {
            AppendUtf8(decoded_, IsLowSurrogate(unit) ? kReplacementCharacter : unit);
            i += 2;
        }
    }
    rawPos_ = i;
    if (innerAtEnd_ && rawPos_ + 1 == raw_.size()) {
        AppendUtf8(decoded_, kReplacementCharacter); // a dangling last byte
        rawPos_ = raw_.size();
    }
    return !decoded_.empty();
}

std::size_t Utf16LeSource::Read(char* buffer, std::size_t capacity) {
    while (decodedPos_ == decoded_.size()) {
        if (innerAtEnd_ && rawPos_ >= raw_.size())
            return 0;
        if (!Refill() && innerAtEnd_ && rawPos_ >= raw_.size())
            return 0;
    }
    const std::size_t count = std::min(capacity, decoded_.size() - decodedPos_);
    std::memcpy(buffer, decoded_.data() + decodedPos_, count);
    decodedPos_ += count;
    return count;
}

} // namespace quillmere::conversion
