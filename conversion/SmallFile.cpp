/*
 * Reads a file into memory through a byte-counting wrapper, so ReadWhole stops soon after the
 * bound is passed, however large the file is.
 */
#include "conversion/SmallFile.h"

#include "conversion/EInOutError.h"
#include "conversion/FileSystem.h"
#include "conversion/ReadOnlyFile.h"
#include "conversion/ReadWhole.h"

#include <algorithm>

namespace quillmere::conversion {

namespace {

// A source that gives at most one byte past the bound, and remembers that it did.
class BoundedSource final : public ByteSource {
  public:
    // The extra byte tells a full file from an oversized one: with maxBytes 10, left_ starts at
    // 11, and 10 bytes leave 1 while 11 leave 0.
    BoundedSource(ByteSource& source, std::size_t maxBytes)
        : source_(source), left_(maxBytes + 1) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        // A spent allowance returns 0, which ReadWhole takes as the end.
        const std::size_t got = left_ == 0 ? 0 : source_.Read(buffer, std::min(capacity, left_));
        left_ -= got;
        return got;
    }

    bool PastTheBound() const noexcept { return left_ == 0; }

  private:
    ByteSource& source_;
    std::size_t left_;
};

} // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    if (!IsExistingFile(path))
        return {};
    try {
        ReadOnlyFile file(path);
        BoundedSource bounded(file, maxBytes);
        std::string text = ReadWhole(bounded);
        // Checked only after ReadWhole, whose reads use up left_.
        if (bounded.PastTheBound())
            return {std::nullopt, true};
        file.Close();
        return {std::move(text), false};
    } catch (const EInOutError&) {
        return {};
    }
}

} // namespace quillmere::conversion
