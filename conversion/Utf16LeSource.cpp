#include "conversion/Utf16LeSource.h"

#include "conversion/Unicode.h"

#include <algorithm>
#include <cstring>

namespace quillmere::conversion {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;
// Room in front of each read for the bytes of the last one that are not decoded yet.
constexpr std::size_t kAhead = 64;

} // namespace

Utf16LeSource::Utf16LeSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

bool Utf16LeSource::Refill() {
    // Undecoded bytes (half a unit, or a high surrogate waiting for its pair: 3 at most) are kept
    // just in front of kAhead, so that the next read lands at the aligned offset kAhead.
    if (!raw_)
        raw_ = MakeAlignedBytes(kAhead + kChunk);
    while (!innerAtEnd_ && rawEnd_ - rawBegin_ < 4) {
        const std::size_t kept = rawEnd_ - rawBegin_;
        std::memmove(raw_.get() + kAhead - kept, raw_.get() + rawBegin_, kept);
        rawBegin_ = kAhead - kept;
        rawEnd_ = kAhead;
        const std::size_t count = inner_->Read(raw_.get() + kAhead, kChunk);
        rawEnd_ += count;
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
    std::size_t i = rawBegin_;
    while (i + 1 < rawEnd_) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit)) {
            if (i + 3 >= rawEnd_) {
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
    rawBegin_ = i;
    if (innerAtEnd_ && rawBegin_ + 1 == rawEnd_) {
        AppendUtf8(decoded_, kReplacementCharacter); // a dangling last byte
        rawBegin_ = rawEnd_;
    }
    return !decoded_.empty();
}

std::size_t Utf16LeSource::Read(char* buffer, std::size_t capacity) {
    while (decodedPos_ == decoded_.size()) {
        if (innerAtEnd_ && rawBegin_ >= rawEnd_)
            return 0;
        if (!Refill() && innerAtEnd_ && rawBegin_ >= rawEnd_)
            return 0;
    }
    const std::size_t count = std::min(capacity, decoded_.size() - decodedPos_);
    std::memcpy(buffer, decoded_.data() + decodedPos_, count);
    decodedPos_ += count;
    return count;
}

} // namespace quillmere::conversion
