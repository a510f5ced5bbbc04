#include "conversion/EntryBatch.h"

#include <array>
#include <string>

namespace quillmere::conversion {

namespace {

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

// The numbers 0 to 99 as two digits each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// A port's decimal text at out, which has room for 5 bytes: its length.
std::size_t PutPort(char* out, unsigned port) {
    // Two digits at a time, the number ending at digits[6]; 5 bytes are copied whatever its
    // length, so the bytes after it are there to be copied as well.
    char digits[12] = {};
    std::memcpy(digits + 4, &kDigitPairs[std::size_t{2} * (port % 100)], 2);
    std::memcpy(digits + 2, &kDigitPairs[std::size_t{2} * (port / 100 % 100)], 2);
    digits[1] = static_cast<char>('0' + port / 10000 % 10);
    const std::size_t length = port >= 10000  ? 5
                               : port >= 1000 ? 4
                               : port >= 100  ? 3
                               : port >= 10   ? 2
                                              : 1;
    std::memcpy(out, digits + 6 - length, 5);
    return length;
}

} // namespace

EntryBatch::EntryBatch(OutputList& list)
    : list_(list), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

EntryBatch::~EntryBatch() {
    try {
        Flush();
    } catch (...) {
        // Only reached while a failure unwinds the reader: that failure is the one to report.
    }
}

void EntryBatch::Flush() {
    if (used_ == 0)
        return;
    const std::string_view entries(buffer_.get(), used_);
    used_ = 0;
    list_.AddEntries(entries);
}

void EntryBatch::AddDottedHostPorts(const unsigned char* records, std::size_t count,
                                    std::string_view suffix) {
    // Each number's text is copied 4 bytes at once, and the port's 5, whatever their lengths: the
    // bytes past a text are written over by the next one.
    constexpr std::size_t kMostHostPort = 15 + 1 + 5;
    const std::size_t most = kMostHostPort + suffix.size() + 1;
    for (const unsigned char* const end = records + count * kDottedRecordSize; records != end;
         records += kDottedRecordSize) {
        if (most > kCapacity - used_)
            Flush();
        // A copy, which the writes into the buffer cannot change, so it is read once.
        unsigned char record[kDottedRecordSize];
        std::memcpy(record, records, kDottedRecordSize);
        char* const start = buffer_.get() + used_;
        char* out = start;
        for (std::size_t i = 0; i < 4; ++i) {
            const NumberText& text = kNumberTexts[record[i]];
            std::memcpy(out, text.bytes.data(), 4);
            out += text.length;
            *out++ = i < 3 ? '.' : ':';
        }
        out += PutPort(out, record[4] | (unsigned{record[5]} << 8));
        out = Put(out, suffix);
        *out++ = '\n';
        used_ += static_cast<std::size_t>(out - start);
    }
}

// NOLINTNEXTLINE(misc-no-recursion): calls AddAddress only with an entry that fits, once.
void EntryBatch::AddLarge(std::string_view first, std::string_view port, std::string_view suffix) {
    Flush();
    // The room reserved at once: a value of gigabytes is not copied into a doubled buffer.
    std::string entry;
    entry.reserve(first.size() + (port.empty() ? 0 : 1 + port.size()) + suffix.size());
    entry.append(first);
    if (!port.empty())
        entry.append(1, ':').append(port);
    entry.append(suffix);
    if (entry.size() + 1 <= kCapacity) {
        AddAddress(entry, {});
        return;
    }
    list_.Add(entry);
}

} // namespace quillmere::conversion
