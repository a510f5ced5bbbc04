#include "conversion/AddressSectionMerge.h"

#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace quillmere::conversion {

namespace {

constexpr std::string_view kSectionName = "Address";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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
    const std::size_t pairs = std::min<std::size_t>(file.size(), 64 << 10) / 2;
    if (pairs == 0 || file.find('\0') == std::string_view::npos)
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

AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries) {
    if (BeginsWith(file, "\xFF\xFE") || BeginsWith(file, "\xFE\xFF") || LooksLikeUtf16(file))
        throw MergeRefused("saved in UTF-16, which the merge does not write");

    const std::size_t firstLineFeed = file.find('\n');
    const std::string_view lineEnd = firstLineFeed != std::string_view::npos && firstLineFeed > 0 &&
                                             file[firstLineFeed - 1] == '\r'
                                         ? "\r\n"
                                     : firstLineFeed != std::string_view::npos ? "\n"
                                                                               : "\r\n";
    const std::size_t textStart = BeginsWith(file, kUtf8Mark) ? kUtf8Mark.size() : 0;

    // One walk over the lines: the section, its keys and the end of its last non-blank line.
    bool found = false;
    std::size_t insertAt = 0;    // after the section's last non-blank line, its line end included
    bool lastHasLineEnd = false; // whether that line has a line end
    bool fileEndsBlank = true;   // whether the file's last line is blank (or there is none)
    // The run's keys, each with whether the section holds it: only these are looked for, so that a
    // section of a million lines costs no set of a million keys.
    enum class Seen { kNot, kInFile, kCounted };
    std::unordered_map<std::string, Seen> runKeys;
    for (const std::string& entry : entries) {
        if (HasAnAddress(entry) && ReadsBackAsAnEntry(entry))
            runKeys.emplace(AddressEntryKey(entry), Seen::kNot);
    }
    std::string scratch;
    for (std::size_t begin = textStart; begin < file.size();) {
        const std::size_t lineFeed = file.find('\n', begin);
        const std::size_t end = lineFeed == std::string_view::npos ? file.size() : lineFeed;
        const std::size_t next = lineFeed == std::string_view::npos ? file.size() : lineFeed + 1;
        const std::string_view text = AsTheReaderSeesIt(file.substr(begin, end - begin), scratch);
        fileEndsBlank = text.empty();
        begin = next;
        if (StartsASection(text)) {
            if (found)
                break; // only the first section of the name counts; nothing after it matters
            if (EqualsIgnoringAsciiCase(*IniSectionName(text), kSectionName)) {
                found = true;
                insertAt = next;
                lastHasLineEnd = next > end;
            }
            continue;
        }
        if (!found || text.empty())
            continue;
        insertAt = next;
        lastHasLineEnd = next > end;
        if (const auto there = runKeys.find(AddressEntryKey(text)); there != runKeys.end())
            there->second = Seen::kInFile;
    }

    AddressSectionMerge merge;
    for (const std::string& entry : entries) {
        if (!HasAnAddress(entry)) {
            merge.notAddresses.push_back(entry);
            continue;
        }
        if (!ReadsBackAsAnEntry(entry)) {
            merge.unwritable.push_back(entry);
            continue;
        }
        Seen& seen = runKeys.find(AddressEntryKey(entry))->second;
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
    if (merge.added.empty()) {
        merge.bytes = std::string(file);
        return merge;
    }

    std::string inserted;
    if (!found) {
        // A section of its own at the end of the file, apart from what comes before it.
        insertAt = file.size();
        const bool emptyFile = file.size() == textStart;
        lastHasLineEnd = emptyFile || file.back() == '\n';
        if (!emptyFile && !lastHasLineEnd)
            inserted += lineEnd;
        if (!emptyFile && !fileEndsBlank)
            inserted += lineEnd;
        inserted += '[';
        inserted += kSectionName;
        inserted += ']';
        if (lastHasLineEnd)
            inserted += lineEnd;
    }
    for (const std::string& entry : merge.added) {
        if (!lastHasLineEnd)
            inserted += lineEnd;
        inserted += entry;
        if (lastHasLineEnd)
            inserted += lineEnd;
    }

    merge.bytes.reserve(file.size() + inserted.size());
    merge.bytes.append(file.substr(0, insertAt));
    merge.bytes.append(inserted);
    merge.bytes.append(file.substr(insertAt));
    merge.insertedAt = insertAt;
    merge.insertedLength = inserted.size();
    return merge;
}

} // namespace quillmere::conversion
