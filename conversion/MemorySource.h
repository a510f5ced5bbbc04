#pragma once

#include "conversion/ByteSource.h"

#include <string>
#include <string_view>

namespace quillmere::conversion {

// Bytes held in memory, for readers fed from a string rather than a file.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(char* buffer, std::size_t capacity) override;

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace quillmere::conversion
