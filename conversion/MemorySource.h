#pragma once

#include "conversion/ByteSource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere::conversion {

// Bytes held in memory, for readers fed from a string rather than a file. With a piece size, no
// read hands out more than that many bytes, so that lines and byte-order marks fall across read
// boundaries as they may with a file.
class MemorySource final : public ByteSource {
  public:
    static constexpr std::size_t kWhole = 0; // as much as each read has room for

    // Keeps its own copy of the bytes.
    explicit MemorySource(std::string bytes, std::size_t pieceSize = kWhole);

    // Reads text where it stands, without a copy (a benchmark measures the reading alone); the
    // text must outlive the source.
    static std::unique_ptr<MemorySource> Viewing(std::string_view text,
                                                 std::size_t pieceSize = kWhole);

    // bytes_ may point into owned_, which must not move.
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;

    std::size_t Read(char* buffer, std::size_t capacity) override;

  private:
    struct View {
        std::string_view text;
    };
    MemorySource(View view, std::size_t pieceSize);

    std::string owned_;
    std::string_view bytes_; // owned_, or the text viewed
    std::size_t pieceSize_;
    std::size_t position_ = 0;
};

} // namespace quillmere::conversion
