#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Byte-string helpers the favourites readers take lines apart with. Text is bytes: no decoding,
// no trimming, and letter case is ignored only by the functions that say so (ASCII letters only:
// the games' own name lookups leave every other byte alone). Positions are 1-based; 0 means
// "not found".

namespace quillmere::conversion {

// The 1-based position of the first occurrence of needle in text; 0 when it does not occur, when
// needle is empty or when text is empty. A needle longer than the text gives 0.
std::int64_t FirstPos(std::string_view needle, std::string_view text) noexcept;

// Finds four markers in a line in one pass: for each, the position FirstPos would give. Faster
// than four separate searches when a reader looks for its markers in every line of a large file.
// Built once; the markers' bytes must outlive it.
class MarkerSearch final {
  public:
    static constexpr std::size_t kCount = 4;

    explicit MarkerSearch(const std::array<std::string_view, kCount>& needles);

    // positions[n] = FirstPos(needles[n], text).
    std::array<std::int64_t, kCount> FirstPositions(std::string_view text) const noexcept;

  private:
    // One byte sixteen times over, ready to compare with sixteen bytes of text at once.
    struct alignas(16) Splat {
        std::array<char, 16> bytes;
    };

    unsigned CheckAt(std::string_view text, std::size_t i, unsigned pending,
                     std::array<std::int64_t, kCount>& positions) const noexcept;

    std::array<std::string_view, kCount> needles_;
    std::array<unsigned, 256> startingWith_{}; // bit n: needle n starts with this byte
    std::array<Splat, kCount> firstBytes_{};   // per needle: its first byte
    std::array<Splat, kCount> lastBytes_{};    // per needle: its last byte
    std::size_t longestTail_ = 0;              // the longest needle's size less one
    unsigned all_ = 0;                         // bits of the non-empty needles
};

// At most count bytes of text from the 1-based position start.
//  - a start below 1 counts as 1;
//  - empty when text is empty, when start lies past the last byte, or when count <= 0;
//  - a count that reaches past the end is cut at the end.
// The view points into text.
std::string_view Slice(std::string_view text, std::int64_t start, std::int64_t count) noexcept;

// True when line begins with prefix, byte for byte (a line shorter than prefix never does).
bool BeginsWith(std::string_view line, std::string_view prefix) noexcept;

// 'A' to 'Z' become 'a' to 'z'; every other byte, UTF-8 ones included, stays as it is.
constexpr char LowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with LowerAscii applied to every byte.
std::string LoweredAscii(std::string_view text);

// True when a and b have the same size and the same bytes once LowerAscii is applied to both.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

} // namespace quillmere::conversion
