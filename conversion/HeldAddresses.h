#pragma once

#include "conversion/EntryBatch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quillmere::conversion {

// Host and port pairs a reader keeps back until it may hand them over (UT99's file adds all of
// its favourites or none), in little memory, since a file may hold a million: a host written as
// four decimal numbers 0 to 255 with a port written as a decimal number 0 to 65535 (no leading
// zeros in either, the way nearly every favourite is stored) takes 6 bytes; any other pair takes
// its own bytes and at least 3 more. Pairs with an empty host or port are kept as well: whether
// they give an entry is EntryBatch's rule, applied on the way out. The memory is taken in blocks,
// filled one after another, rather than one buffer copied as it grows; past the first few, the
// blocks ask for large pages (AskForLargePages), as each page of fresh memory costs a fault.
class HeldAddresses final {
  public:
    void Add(std::string_view host, std::string_view port);

    // A host's four numbers and its port, as Add keeps them from their text and as they go out
    // (EntryBatch::AddDottedHostPorts), for a reader that read them as numbers already. The
    // record's kDottedSize bytes come as one number, byte i in its bits 8i to 8i + 7: the host's
    // numbers, then the port, low byte first (DottedRecord). Not as an array: bytes written one by
    // one and read back as a whole wait for each write to finish.
    static constexpr std::size_t kDottedSize = EntryBatch::kDottedRecordSize;
    static constexpr std::uint64_t DottedRecord(std::uint64_t a, std::uint64_t b, std::uint64_t c,
                                                std::uint64_t d, std::uint64_t port) {
        return a | b << 8 | c << 16 | d << 24 | port << 32;
    }
    void AddDotted(std::uint64_t record) {
        // A run of numbers goes on while it has room, in its count and in its block.
        if (run_ != nullptr && *run_ != kLongestRun &&
            blocks_.back().capacity - blocks_.back().size >= kDottedSize) {
            PutDotted(Room(kDottedSize), record);
            Commit(kDottedSize);
            ++*run_;
            return;
        }
        char* const out = Room(1 + kDottedSize);
        run_ = reinterpret_cast<unsigned char*>(out);
        *run_ = 1;
        PutDotted(out + 1, record);
        Commit(1 + kDottedSize);
    }

    // Every pair, in the order added and byte for byte as added, as
    // entries.AddHostPort(host, port, suffix) writes it (the pairs kept as numbers through
    // entries.AddDottedHostPorts, a run at a time).
    void AppendTo(EntryBatch& entries, std::string_view suffix) const;

  private:
    static constexpr unsigned char kLongestRun = 255;

    static void PutDotted(char* out, std::uint64_t record) {
        for (std::size_t i = 0; i < kDottedSize; ++i)
            out[i] = static_cast<char>(record >> (8 * i));
    }

    struct BlockRelease {
        std::size_t alignment;
        void operator()(char* bytes) const noexcept;
    };
    struct Block {
        std::unique_ptr<char[], BlockRelease> bytes;
        std::size_t size;
        std::size_t capacity;
        std::size_t ready; // the bytes whose pages have been taken (see TakePages)
    };

    // Room for size bytes at the end of the last block, or of a new one; Commit(size) keeps them.
    char* Room(std::size_t size) {
        if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size)
            NewBlock(size);
        Block& last = blocks_.back();
        if (last.size + size > last.ready)
            TakePages(last, last.size + size);
        return last.bytes.get() + last.size;
    }
    void Commit(std::size_t size) { blocks_.back().size += size; }
    void NewBlock(std::size_t least);
    // Takes the pages of a large block a large page at a time, as the records reach them: all
    // at once would hold up to the whole last block that the file never fills.
    static void TakePages(Block& block, std::size_t needed);

    std::vector<Block> blocks_;
    unsigned char* run_ = nullptr; // the count of the run of numbers the last pair went into
};

} // namespace quillmere::conversion
