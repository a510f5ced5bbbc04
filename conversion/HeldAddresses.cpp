#include "conversion/HeldAddresses.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace quillmere::conversion {

namespace {

// Each pair is one record: a kind byte, then
//  kDotted: the host's four numbers, a byte each, and the port, low byte first (7 bytes in all);
//  kText:   the host's length and the port's, 7 bits a byte with the high bit on all but the
//           last, then the host's bytes and the port's.
enum Kind : char { kDotted = 0, kText = 1 };

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kDottedSize = 7;
constexpr std::size_t kMaxLengthSize = (sizeof(std::size_t) * 8 + 6) / 7;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number of 1 to maxDigits digits without leading zeros, at most limit, that starts
// text[at]: its value, and at moved past it; -1 when there is none.
std::int32_t TakeNumber(std::string_view text, std::size_t& at, std::size_t maxDigits,
                        std::int32_t limit) {
    if (at >= text.size() || !IsDigit(text[at]))
        return -1;
    std::int32_t value = text[at++] - '0';
    if (value == 0)
        return at < text.size() && IsDigit(text[at]) ? -1 : 0;
    for (std::size_t digits = 1; at < text.size() && IsDigit(text[at]); ++digits) {
        if (digits == maxDigits)
            return -1;
        value = value * 10 + (text[at++] - '0');
    }
    return value <= limit ? value : -1;
}

// The host's four numbers and the port, when both are written the one way the record restores.
bool TakeDotted(std::string_view host, std::string_view port, unsigned char* out) {
    if (host.size() < 7 || host.size() > 15 || port.empty() || port.size() > 5)
        return false;
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && (at >= host.size() || host[at++] != '.'))
            return false;
        const std::int32_t number = TakeNumber(host, at, 3, 255);
        if (number < 0)
            return false;
        out[i] = static_cast<unsigned char>(number);
    }
    std::size_t portAt = 0;
    const std::int32_t number = TakeNumber(port, portAt, 5, 65535);
    if (at != host.size() || number < 0 || portAt != port.size())
        return false;
    out[4] = static_cast<unsigned char>(number & 0xFF);
    out[5] = static_cast<unsigned char>(number >> 8);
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

// The numbers 0 to 255 as text, each padded to 4 bytes so that it is copied in one move.
struct NumberText {
    std::array<char, 4> bytes;
    std::size_t length;
};
constexpr std::array<NumberText, 256> kNumberTexts = [] {
    std::array<NumberText, 256> texts{};
    for (std::size_t n = 0; n < 256; ++n) {
        NumberText& text = texts[n];
        if (n >= 100)
            text.bytes[text.length++] = static_cast<char>('0' + n / 100);
        if (n >= 10)
            text.bytes[text.length++] = static_cast<char>('0' + n / 10 % 10);
        text.bytes[text.length++] = static_cast<char>('0' + n % 10);
    }
    return texts;
}();

} // namespace

void HeldAddresses::Add(std::string_view host, std::string_view port) {
    unsigned char dotted[6];
    if (TakeDotted(host, port, dotted)) {
        char* const out = Room(kDottedSize);
        out[0] = kDotted;
        std::memcpy(out + 1, dotted, sizeof dotted);
        Commit(kDottedSize);
        return;
    }
    const std::size_t most = 1 + 2 * kMaxLengthSize + host.size() + port.size();
    char* const start = Room(most);
    char* out = start;
    *out++ = kText;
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
            if (*in == kDotted) {
                const auto* const numbers = reinterpret_cast<const unsigned char*>(in + 1);
                char host[16 + 4]; // the padding of the last number's copy
                char* out = host;
                for (int i = 0; i < 4; ++i) {
                    const NumberText& text = kNumberTexts[numbers[i]];
                    std::memcpy(out, text.bytes.data(), 4);
                    out += text.length;
                    *out = '.';
                    out += i < 3 ? 1 : 0;
                }
                char port[8];
                const auto written = std::to_chars(port, port + sizeof port,
                                                   numbers[4] | (unsigned{numbers[5]} << 8));
                entries.AddHostPort(
                    std::string_view(host, static_cast<std::size_t>(out - host)),
                    std::string_view(port, static_cast<std::size_t>(written.ptr - port)), suffix);
                in += kDottedSize;
                continue;
            }
            ++in;
            const std::size_t hostLength = TakeLength(in);
            const std::size_t portLength = TakeLength(in);
            entries.AddHostPort(std::string_view(in, hostLength),
                                std::string_view(in + hostLength, portLength), suffix);
            in += hostLength + portLength;
        }
    }
}

void HeldAddresses::NewBlock(std::size_t least) {
    const std::size_t capacity = std::max(kBlockSize, least);
    // Not filled in advance: the pages are taken only as the records reach them.
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
}

} // namespace quillmere::conversion
