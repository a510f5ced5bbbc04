#pragma once

#include "conversion/AlignedBytes.h"
#include "conversion/ByteSource.h"

#include <memory>
#include <string>

namespace quillmere::conversion {

// Turns UTF-16LE from another source into UTF-8 bytes as they are read, so the line rules apply
// to a file the game saved as UTF-16 just as to one in its code page. An unpaired surrogate or a
// dangling last byte becomes U+FFFD.
class Utf16LeSource final : public ByteSource {
  public:
    explicit Utf16LeSource(std::unique_ptr<ByteSource> inner);

    std::size_t Read(char* buffer, std::size_t capacity) override;
    void Close() override { inner_->Close(); }

  private:
    bool Refill();

    std::unique_ptr<ByteSource> inner_;
    AlignedBytes raw_; // UTF-16 bytes read; [rawBegin_, rawEnd_) not yet decoded
    std::size_t rawBegin_ = 0;
    std::size_t rawEnd_ = 0;
    std::string decoded_; // UTF-8 bytes decoded but not yet handed out
    std::size_t decodedPos_ = 0;
    bool innerAtEnd_ = false;
};

} // namespace quillmere::conversion
