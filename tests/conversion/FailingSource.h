#pragma once

#include "conversion/ByteSource.h"
#include "conversion/EInOutError.h"
#include "conversion/MemorySource.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quillmere::testing {

// Bytes from memory that stop with `failure` once `limit` of them have been read, as a file with a
// bad sector does; a limit past the end lets the end come as usual. Read in pieces of pieceSize.
class FailingSource final : public conversion::ByteSource {
  public:
    FailingSource(std::string bytes, std::size_t limit, conversion::EInOutError failure,
                  std::size_t pieceSize = conversion::MemorySource::kWhole)
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): kept, to be thrown by Read()
        : inner_(std::move(bytes), pieceSize), left_(limit), failure_(std::move(failure)) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        if (left_ == 0)
            throw failure_;
        const std::size_t count = inner_.Read(buffer, std::min(capacity, left_));
        left_ -= count;
        return count;
    }

  private:
    conversion::MemorySource inner_;
    std::size_t left_;
    conversion::EInOutError failure_;
};

} // namespace quillmere::testing
