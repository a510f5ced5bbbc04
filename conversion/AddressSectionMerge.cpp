#include "conversion/AddressSectionMerge.h"

#include "conversion/FileRewrite.h"
#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quillmere::conversion {

namespace {

constexpr std::string_view kSectionName = "Address";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// How much of the file's start tells a file saved in UTF-16 without a byte-order mark.
constexpr std::size_t kLookedAt = 64 << 10;

// A line as the INI reader sees it (see LineScanner): the bytes of 32 or less it starts with are
// skipped and CR bytes are dropped; a line of nothing else is blank, and comes out empty. scratch
// holds the text when CR bytes had to be taken out of the middle.
std::string_view AsTheReaderSeesIt(std::string_view raw, std::string& scratch) {
    while (!raw.empty() && static_cast<unsigned char>(raw.front()) <= 32)
        raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == '\r')
        raw.remove_suffix(1);
    if (raw.find('\r') == std::string_view::npos)
        return raw;
    scratch.clear();
    for (const char c : raw) {
        if (c != '\r')
            scratch += c;
    }
    return scratch;
}

bool StartsASection(std::string_view text) {
    return !text.empty() && text.front() == '[' && IniSectionName(text).has_value();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHostName(std::string_view host) {
    if (host.empty())
        return false;
    for (const char c : host) {
        if (!IsDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '-' &&
            c != '.')
            return false;
    }
    return true;
}

bool IsBracketedIpv6(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']')
        return false;
    host = host.substr(1, host.size() - 2);
    bool colon = false;
    for (const char c : host) {
        if (HexDigitValue(c) < 0 && c != ':' && c != '.')
            return false;
        colon = colon || c == ':';
    }
    return colon;
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5)
        return false;
    unsigned value = 0;
    for (const char c : port) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Whether the first 64 KiB read as UTF-16 text without a byte-order mark: in at least half of the
// byte pairs one byte is NUL and the other a non-NUL byte below 128 (an ASCII character as UTF-16
// stores it, in either byte order).
bool LooksLikeUtf16(std::string_view file) {
    const std::size_t pairs = std::min<std::size_t>(file.size(), kLookedAt) / 2;
    if (pairs == 0 || file.substr(0, 2 * pairs).find('\0') == std::string_view::npos)
        return false;
    std::size_t ascii = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const auto first = static_cast<unsigned char>(file[2 * i]);
        const auto second = static_cast<unsigned char>(file[2 * i + 1]);
        if ((first == 0) != (second == 0) && (first | second) < 128)
            ++ascii;
    }
    return ascii * 2 >= pairs;
}

// A bit for each length of key up to 62, and one for every longer key.
std::uint64_t LengthBit(std::size_t length) {
    return std::uint64_t{1} << std::min<std::size_t>(length, 63);
}

// Whether an entry, written as a line of its own, reads back as the same entry of the section.
bool ReadsBackAsAnEntry(std::string_view entry) {
    if (entry.empty() || static_cast<unsigned char>(entry.front()) <= 32 || entry.front() == ';')
        return false;
    if (entry.find_first_of(std::string_view("\r\n\x1A\0", 4)) != std::string_view::npos)
        return false;
    return !StartsASection(entry) && !AddressEntryKey(entry).empty();
}

} // namespace

std::string AddressEntryKey(std::string_view line) {
    const auto pair = IniKeyOf(line);
    if (!pair)
        return {};
    std::string key(pair->key);
    const std::size_t comma = key.rfind(',');
    const std::size_t addressEnd = comma == std::string::npos ? key.size() : comma;
    for (std::size_t i = 0; i < addressEnd; ++i)
        key[i] = LowerAscii(key[i]);
    return key;
}

std::size_t AddressSectionWalk::KeyHash::operator()(std::string_view key) const noexcept {
    // Eight bytes at a time, each with its 0x20 bit set: keys that differ only in the letter case
    // of their address hash alike, and a few other keys with them, which the comparison tells
    // apart.
    constexpr std::uint64_t kCaseBits = 0x2020202020202020u;
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size() * kMultiplier;
    while (!key.empty()) {
        std::uint64_t word = 0;
        const std::size_t count = std::min<std::size_t>(key.size(), sizeof word);
        std::memcpy(&word, key.data(), count);
        hash = (hash ^ (word | kCaseBits)) * kMultiplier;
        hash ^= hash >> 29;
        key.remove_prefix(count);
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool AddressSectionWalk::KeyEqual::operator()(std::string_view a,
                                              std::string_view b) const noexcept {
    if (a.size() != b.size())
        return false;
    const std::size_t addressEnd = std::min(a.rfind(','), a.size());
    return EqualsIgnoringAsciiCase(a.substr(0, addressEnd), b.substr(0, addressEnd)) &&
           a.substr(addressEnd) == b.substr(addressEnd);
}

bool HasAnAddress(std::string_view entry) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view key = entry.substr(0, equals);
    const std::size_t comma = key.rfind(',');
    if (comma == std::string_view::npos)
        return false;
    const std::string_view address = key.substr(0, comma);
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view host = address.substr(0, colon);
    return (IsHostName(host) || IsBracketedIpv6(host)) && IsPort(address.substr(colon + 1));
}

AddressSectionWalk::AddressSectionWalk(const std::vector<std::string>& entries)
    : entries_(entries) {
    for (const std::string& entry : entries) {
        if (HasAnAddress(entry) && ReadsBackAsAnEntry(entry)) {
            std::string key = AddressEntryKey(entry);
            keyLengths_ |= LengthBit(key.size());
            runKeys_.emplace(std::move(key), Seen::kNot);
        }
    }
}

bool AddressSectionWalk::Take(std::string_view piece) {
    if (stopped_)
        return false;
    if (started_)
        return Walk(piece);
    // The file's first 64 KiB tell whether it is saved in UTF-16: they are gathered first.
    if (head_.size() + piece.size() < kLookedAt) {
        head_.append(piece);
        return true;
    }
    if (head_.empty())
        return Walk(piece);
    head_.append(piece);
    const bool more = Walk(head_);
    head_ = std::string();
    return more;
}

bool AddressSectionWalk::Walk(std::string_view piece) {
    std::size_t at = 0; // where the piece's first line starts
    if (!started_) {
        started_ = true;
        if (BeginsWith(piece, "\xFF\xFE") || BeginsWith(piece, "\xFE\xFF") || LooksLikeUtf16(piece))
            throw MergeRefused("saved in UTF-16, which the merge does not write");
        if (BeginsWith(piece, kUtf8Mark))
            at = textStart_ = kUtf8Mark.size();
    }
    if (piece.empty())
        return true;
    const std::size_t base = size_; // where the piece starts in the file
    size_ += piece.size();
    lastByte_ = piece.back();
    while (at < piece.size()) {
        const std::size_t lineFeed = piece.find('\n', at);
        if (lineFeed == std::string_view::npos) {
            carry_.append(piece.substr(at));
            return true;
        }
        std::string_view raw = piece.substr(at, lineFeed - at);
        std::size_t begin = base + at;
        if (!carry_.empty()) {
            begin -= carry_.size();
            carry_.append(raw);
            raw = carry_;
        }
        at = lineFeed + 1;
        const bool more = Line(raw, begin, base + at);
        carry_.clear();
        if (!more) {
            stopped_ = true;
            return false;
        }
    }
    return true;
}

bool AddressSectionWalk::Line(std::string_view raw, std::size_t begin, std::size_t next) {
    const std::size_t end = begin + raw.size();
    if (!lineFeedSeen_ && next > end) {
        lineFeedSeen_ = true;
        lineEnd_ = !raw.empty() && raw.back() == '\r' ? "\r\n" : "\n";
    }
    const std::string_view text = AsTheReaderSeesIt(raw, scratch_);
    fileEndsBlank_ = text.empty();
    if (StartsASection(text)) {
        if (found_)
            return false; // only the first section of the name counts; nothing after it matters
        if (EqualsIgnoringAsciiCase(*IniSectionName(text), kSectionName)) {
            found_ = true;
            insertAt_ = next;
            lastHasLineEnd_ = next > end;
        }
        return true;
    }
    if (!found_ || text.empty())
        return true;
    insertAt_ = next;
    lastHasLineEnd_ = next > end;
    if (runKeys_.empty())
        return true;
    if (const auto pair = IniKeyOf(text); pair && (keyLengths_ & LengthBit(pair->key.size()))) {
        if (const auto there = runKeys_.find(pair->key); there != runKeys_.end())
            there->second = Seen::kInFile;
    }
    return true;
}

AddressSectionMerge AddressSectionWalk::Finish() {
    if (!started_)
        (void)Walk(head_); // a file of less than 64 KiB
    // The last line, when the file does not end with a line feed.
    if (!stopped_ && !carry_.empty()) {
        const std::string last = std::move(carry_);
        carry_.clear();
        (void)Line(last, size_ - last.size(), size_);
    }

    AddressSectionMerge merge;
    for (const std::string& entry : entries_) {
        if (!HasAnAddress(entry)) {
            merge.notAddresses.push_back(entry);
            continue;
        }
        if (!ReadsBackAsAnEntry(entry)) {
            merge.unwritable.push_back(entry);
            continue;
        }
        Seen& seen = runKeys_.find(AddressEntryKey(entry))->second;
        if (seen == Seen::kCounted) {
            ++merge.repeatedInRun;
            continue;
        }
        if (seen == Seen::kInFile)
            ++merge.alreadyInFile;
        else
            merge.added.push_back(entry);
        seen = Seen::kCounted; // a later entry of the run with this key is a repeat
    }
    if (merge.added.empty())
        return merge;

    std::string& inserted = merge.inserted;
    std::size_t insertAt = insertAt_;
    bool lastHasLineEnd = lastHasLineEnd_;
    if (!found_) {
        // A section of its own at the end of the file, apart from what comes before it.
        insertAt = size_;
        const bool emptyFile = size_ == textStart_;
        lastHasLineEnd = emptyFile || lastByte_ == '\n';
        if (!emptyFile && !lastHasLineEnd)
            inserted += lineEnd_;
        if (!emptyFile && !fileEndsBlank_)
            inserted += lineEnd_;
        inserted += '[';
        inserted += kSectionName;
        inserted += ']';
        if (lastHasLineEnd)
            inserted += lineEnd_;
    }
    for (const std::string& entry : merge.added) {
        if (!lastHasLineEnd)
            inserted += lineEnd_;
        inserted += entry;
        if (lastHasLineEnd)
            inserted += lineEnd_;
    }
    merge.insertedAt = insertAt;
    return merge;
}

AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries) {
    AddressSectionWalk walk(entries);
    (void)walk.Take(file);
    return walk.Finish();
}

AddressSectionMerge MergeIntoAddressSection(FileRewrite& file,
                                            const std::vector<std::string>& entries) {
    AddressSectionWalk walk(entries);
    file.ReadPieces([&](std::string_view piece) { return walk.Take(piece); });
    return walk.Finish();
}

std::string MergedBytes(std::string_view file, const AddressSectionMerge& merge) {
    std::string bytes;
    bytes.reserve(file.size() + merge.inserted.size());
    bytes.append(file.substr(0, merge.insertedAt));
    bytes.append(merge.inserted);
    bytes.append(file.substr(merge.insertedAt));
    return bytes;
}

} // namespace quillmere::conversion
