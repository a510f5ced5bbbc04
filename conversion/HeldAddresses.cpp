#include "conversion/HeldAddresses.h"

#include "conversion/LargePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace quillmere::conversion {

namespace {

// The pairs are kept as runs, each opened by a byte n:
//  n = 0:       one pair as text: the host's length and the port's, 7 bits a byte with the high
//               bit on all but the last, then the host's bytes and the port's;
//  n = 1 .. 255: n pairs as numbers, 6 bytes each: the host's four numbers, a byte each, and the
//               port, low byte first.
constexpr unsigned char kText = 0;

// The first block is small, as most files hold a few dozen favourites; each next one is four
// times the size, up to 256 KiB, and the ones after those are large pages.
constexpr std::size_t kFirstBlockSize = std::size_t{4} << 10;
constexpr std::size_t kLargestSmallBlock = std::size_t{256} << 10;
constexpr std::size_t kMaxLengthSize = (sizeof(std::size_t) * 8 + 6) / 7;

// The digit a byte stands for, or a value above 9 for any other byte.
unsigned DigitOf(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// The host's four numbers and the port, when both are written the one way the record restores:
// "a.b.c.d" with a to d from 0 to 255, and a port from 0 to 65535, all in decimal without
// leading zeros.
bool TakeDotted(std::string_view host, std::string_view port, std::uint64_t& record) {
    if (host.size() < 7 || host.size() > 15 || port.empty() || port.size() > 5)
        return false;
    const char* p = host.data();
    const char* const end = p + host.size();
    unsigned numbers[4];
    for (int i = 0;; ++i) {
        if (p == end)
            return false;
        unsigned number = DigitOf(*p++);
        if (number > 9)
            return false;
        if (p != end && DigitOf(*p) <= 9) {
            if (number == 0)
                return false;
            number = number * 10 + DigitOf(*p++);
            if (p != end && DigitOf(*p) <= 9) {
                number = number * 10 + DigitOf(*p++);
                if (number > 255)
                    return false;
            }
        }
        numbers[i] = number;
        if (i == 3)
            break;
        if (p == end || *p++ != '.')
            return false;
    }
    if (p != end)
        return false;
    unsigned number = DigitOf(port[0]);
    if (number > 9 || (number == 0 && port.size() > 1))
        return false;
    for (std::size_t at = 1; at < port.size(); ++at) {
        const unsigned digit = DigitOf(port[at]);
        if (digit > 9)
            return false;
        number = number * 10 + digit;
    }
    if (number > 65535)
        return false;
    record = HeldAddresses::DottedRecord(numbers[0], numbers[1], numbers[2], numbers[3], number);
    return true;
}

char* PutLength(char* out, std::size_t length) {
    while (length >= 0x80) {
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
}

std::size_t TakeLength(const char*& in) {
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return length;
    }
}

} // namespace

void HeldAddresses::Add(std::string_view host, std::string_view port) {
    std::uint64_t dotted;
    if (TakeDotted(host, port, dotted)) {
        AddDotted(dotted);
        return;
    }
    run_ = nullptr;
    const std::size_t most = 1 + 2 * kMaxLengthSize + host.size() + port.size();
    char* const start = Room(most);
    char* out = start;
    *out++ = static_cast<char>(kText);
    out = PutLength(out, host.size());
    out = PutLength(out, port.size());
    if (!host.empty())
        out = std::copy(host.begin(), host.end(), out);
    if (!port.empty())
        out = std::copy(port.begin(), port.end(), out);
    Commit(static_cast<std::size_t>(out - start));
}

void HeldAddresses::AppendTo(EntryBatch& entries, std::string_view suffix) const {
    for (const Block& block : blocks_) {
        const char* in = block.bytes.get();
        const char* const end = in + block.size;
        while (in < end) {
            const auto run = static_cast<unsigned char>(*in++);
            if (run == kText) {
                const std::size_t hostLength = TakeLength(in);
                const std::size_t portLength = TakeLength(in);
                entries.AddHostPort(std::string_view(in, hostLength),
                                    std::string_view(in + hostLength, portLength), suffix);
                in += hostLength + portLength;
                continue;
            }
            entries.AddDottedHostPorts(reinterpret_cast<const unsigned char*>(in), run, suffix);
            in += run * kDottedSize;
        }
    }
}

void HeldAddresses::NewBlock(std::size_t least) {
    std::size_t capacity = blocks_.empty() ? kFirstBlockSize : 4 * blocks_.back().capacity;
    capacity = std::max(capacity, least);
    const bool large = capacity > kLargestSmallBlock;
    if (large)
        capacity = (capacity + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
    const std::size_t alignment = large ? kLargePageSize : alignof(std::max_align_t);
    // Not filled in advance: the pages are taken only as the records reach them.
    Block block{{static_cast<char*>(::operator new (capacity, std::align_val_t{alignment})),
                 BlockRelease{alignment}},
                0,
                capacity,
                large ? 0 : capacity};
    if (large)
        AskForLargePages(block.bytes.get(), capacity);
    blocks_.push_back(std::move(block));
}

void HeldAddresses::TakePages(Block& block, std::size_t needed) {
    const std::size_t ready =
        std::min((needed + kLargePageSize - 1) / kLargePageSize * kLargePageSize, block.capacity);
    TakePagesNow(block.bytes.get() + block.ready, ready - block.ready);
    block.ready = ready;
}

void HeldAddresses::BlockRelease::operator()(char* bytes) const noexcept {
    ::operator delete (bytes, std::align_val_t{alignment});
}

} // namespace quillmere::conversion
