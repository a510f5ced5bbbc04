/*
 * Supplies slow reference answers for text searches and line splitting, and runs a favourites
 * reader against them. CheckReader feeds the same bytes to the reader twice, whole and in pieces,
 * then compares the two results with each other and with the expected entries. A mismatch ends in
 * Fail, which aborts the process. FuzzInput holds a view that shrinks from the front, so the order
 * of its calls decides which input bytes become which field.
 */
#include "tests/fuzz/FuzzReference.h"

#include "conversion/MemorySource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quillmere::fuzz {

void Fail(const char* rule) {
    std::fprintf(stderr, "rule broken: %s\n", rule);
    std::abort();
}

std::vector<std::string> ReferenceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    for (;;) {
        // This also swallows blank lines, so no returned line is empty: "\n\n a\r\nb" gives "a"
        // and "b". The cast keeps bytes from 128 up from comparing as negative and being skipped
        // where char is signed.
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32 && text[i] != 26)
            ++i;
        if (i == text.size() || text[i] == 26)
            return lines;
        std::string line;
        // Ctrl-Z is left unconsumed here, so the line before it is still stored and the next round
        // returns.
        while (i < text.size() && text[i] != '\n' && text[i] != 26) {
            if (text[i] != '\r')
                line += text[i];
            ++i;
        }
        if (i < text.size() && text[i] == '\n')
            ++i;
        lines.push_back(std::move(line));
    }
}

std::int64_t ReferencePos(std::string_view needle, std::string_view text) {
    if (needle.empty() || needle.size() > text.size())
        return 0;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (std::memcmp(text.data() + i, needle.data(), needle.size()) == 0)
            return static_cast<std::int64_t>(i) + 1;
    }
    return 0;
}

std::string ReferenceSlice(std::string_view text, std::int64_t start, std::int64_t count) {
    std::string result;
    const std::int64_t first = std::max<std::int64_t>(start, 1);
    // Comparing position - first with count, instead of position with first + count, cannot
    // overflow for a huge count. A start below 1 does not shorten the count: "abc" with start -5
    // and count 2 gives "ab".
    for (std::int64_t position = first; count > 0 && position - first < count &&
                                        position <= static_cast<std::int64_t>(text.size());
         ++position)
        result += text[static_cast<std::size_t>(position - 1)];
    return result;
}

std::string Lowered(std::string text) {
    // Only ASCII letters change, whatever the locale, and the length stays the same.
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string Raised(std::string text) {
    for (char& c : text)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
}

std::string WithoutUtf8Mark(const std::string& bytes) {
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
}

bool BeginsWithUtf16Mark(const std::string& bytes) {
    return bytes.rfind("\xFF\xFE", 0) == 0;
}

std::vector<std::string> CheckReader(const std::uint8_t* data, std::size_t size, Reader read,
                                     Expectation expected, std::string_view suffix,
                                     const char* rule) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    conversion::StringOutputList list;
    auto scanner = conversion::LineScanner::FromText(bytes);
    read(scanner, list);

    // Read again in pieces of uneven sizes, so that lines fall across reads.
    conversion::StringOutputList fromPieces;
    // The middle byte picks the piece size: 50 gives 350 % 301 = 49, so pieces of 50 bytes. The
    // added 1 keeps the size above zero, and empty input never reads data.
    const std::size_t pieceSize = 1 + (size ? data[size / 2] : 0) * 7 % 301;
    conversion::LineScanner pieces(std::make_unique<conversion::MemorySource>(bytes, pieceSize));
    read(pieces, fromPieces);
    Check(fromPieces.Entries() == list.Entries(),
          "how the bytes arrive does not change the entries");

    // An empty list still demands that the reader adds nothing; only nullopt skips the comparison.
    if (const auto entries = expected(bytes))
        Check(list.Entries() == *entries, rule);
    for (const std::string& entry : list.Entries())
        Check(entry.size() >= suffix.size() + 2 &&
                  entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0,
              "an entry is an address followed by its source's suffix");
    return list.Entries();
}

std::int64_t FuzzInput::TakeInteger() {
    // A short remainder is not consumed, so the next take still gets it.
    if (bytes_.size() < 8)
        return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes_.data(), 8);
    bytes_.remove_prefix(8);
    return static_cast<std::int64_t>(bits);
}

std::string FuzzInput::TakeText(std::size_t maxLength) {
    if (bytes_.empty())
        return {};
    // With a length byte of 200, a limit of 64 and 100 bytes after it, 64 are taken and 36 stay
    // for the next take.
    const std::size_t length =
        std::min({static_cast<std::size_t>(static_cast<unsigned char>(bytes_[0])), maxLength,
                  bytes_.size() - 1});
    std::string text(bytes_.substr(1, length));
    bytes_.remove_prefix(1 + length);
    return text;
}

std::string FuzzInput::TakeRest() {
    std::string rest(bytes_);
    bytes_ = {};
    return rest;
}

} // namespace quillmere::fuzz
