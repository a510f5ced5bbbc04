#include "conversion/AddressSectionMerge.h"

#include "conversion/IniReader.h"
#include "conversion/TextScanning.h"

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

AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries) {
    if (BeginsWith(file, "\xFF\xFE") || BeginsWith(file, "\xFE\xFF"))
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
    std::unordered_map<std::string, bool> runKeys;
    for (const std::string& entry : entries) {
        if (ReadsBackAsAnEntry(entry))
            runKeys.emplace(AddressEntryKey(entry), false);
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
            there->second = true;
    }

    AddressSectionMerge merge;
    for (const std::string& entry : entries) {
        if (!ReadsBackAsAnEntry(entry)) {
            ++merge.leftOut;
            continue;
        }
        bool& there = runKeys.find(AddressEntryKey(entry))->second;
        if (there) {
            ++merge.alreadyThere;
            continue;
        }
        there = true; // a second entry of the run with this key is there now
        merge.added.push_back(entry);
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
