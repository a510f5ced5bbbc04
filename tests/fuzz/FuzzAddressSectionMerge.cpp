// The merge into torvix.ini on arbitrary bytes and entries, the file walked whole and in pieces.
// The input's bytes before its first NUL are the run's entries, one a line; the rest is the file
// (without a NUL, all of it is the file and two fixed entries are merged). What the merge adds must
// be the whole difference: taking the added lines out gives back the file byte for byte. The added
// lines must be the new entries, in run order, and the INI reader must find them at the end of the
// [Address] section; merging again adds nothing.

#include "conversion/AddressSectionMerge.h"
#include "conversion/IniReader.h"
#include "conversion/LineScanner.h"
#include "tests/fuzz/FuzzReference.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using quillmere::conversion::AddressSectionMerge;
using quillmere::conversion::AddressSectionWalk;
using quillmere::conversion::IniKeyOf;
using quillmere::conversion::MergedBytes;
using quillmere::conversion::MergeIntoAddressSection;
using quillmere::conversion::MergeRefused;
using quillmere::fuzz::Check;

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        lines.emplace_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos)
            return lines;
        begin = end + 1;
    }
}

// The keys of the [Address] section in file order, as the INI reader walks them.
std::vector<std::string> SectionKeys(const std::string& file) {
    std::vector<std::string> keys;
    auto scanner = quillmere::conversion::LineScanner::FromText(file);
    quillmere::conversion::ForEachKeyInSection(
        scanner, "Address",
        [&](std::string_view key, std::string_view) { keys.emplace_back(key); });
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string file(nul == std::string_view::npos ? input : input.substr(nul + 1));
    const std::vector<std::string> entries =
        nul == std::string_view::npos
            ? std::vector<std::string>{"10.0.0.5:778,u4=1,,,,", "Host:1,q3=1,,,,"}
            : Split(input.substr(0, nul));

    AddressSectionMerge merge;
    try {
        merge = MergeIntoAddressSection(file, entries);
    } catch (const MergeRefused&) {
        Check(file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF") ||
                  file.find('\0') != std::string::npos,
              "only a file in UTF-16 is refused: with its mark, or with NUL bytes");
        return 0;
    }

    // Taken in pieces of uneven sizes, as a file is read, the walk merges alike.
    {
        AddressSectionWalk walk(entries);
        std::size_t piece = 1;
        for (std::size_t at = 0;
             at < file.size() && walk.Take(std::string_view(file).substr(at, piece));
             at += piece, piece = piece % 13 + 1) {
        }
        const AddressSectionMerge inPieces = walk.Finish();
        Check(inPieces.inserted == merge.inserted && inPieces.insertedAt == merge.insertedAt &&
                  inPieces.added == merge.added && inPieces.alreadyInFile == merge.alreadyInFile &&
                  inPieces.repeatedInRun == merge.repeatedInRun,
              "the walk in pieces merges as the walk over the whole file");
    }

    // Taking the new bytes out gives the file back.
    const std::string merged = MergedBytes(file, merge);
    Check(merge.insertedAt <= file.size() && merged.size() == file.size() + merge.inserted.size(),
          "the new bytes are all in one place");
    Check(merged.compare(0, merge.insertedAt, file, 0, merge.insertedAt) == 0 &&
              merged.compare(merge.insertedAt + merge.inserted.size(), std::string::npos, file,
                             merge.insertedAt) == 0,
          "every byte of the file stays as it was");
    Check(merge.Changed() == !merge.added.empty(), "the file changes when an entry is added");
    Check(merge.added.size() + merge.alreadyInFile + merge.repeatedInRun +
                  merge.notAddresses.size() + merge.unwritable.size() ==
              entries.size(),
          "every entry is counted once");
    for (const std::string& added : merge.added)
        Check(quillmere::conversion::HasAnAddress(added), "only addresses are added");

    // The new bytes are whole lines: the added entries in run order, and a header and a blank line
    // where the section was missing.
    std::vector<std::string> newLines;
    for (std::string line :
         Split(std::string_view(merged).substr(merge.insertedAt, merge.inserted.size()))) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line != "[Address]")
            newLines.push_back(line);
    }
    Check(newLines == merge.added, "the new lines are the added entries");
    std::size_t next = 0;
    for (const std::string& added : merge.added) {
        while (next < entries.size() && entries[next] != added)
            ++next;
        Check(next < entries.size(), "the added entries come from the run, in its order");
        ++next;
    }

    // The INI reader finds them at the section's end, after the keys it held. It stops at Ctrl-Z,
    // which the merge does not.
    if (file.find('\x1A') == std::string::npos) {
        std::vector<std::string> expected = SectionKeys(file);
        for (const std::string& added : merge.added) {
            const auto pair = IniKeyOf(added);
            Check(pair.has_value(), "an added entry has a key");
            expected.emplace_back(pair->key);
        }
        Check(SectionKeys(merged) == expected, "the reader finds the new entries in the section");
    }

    const AddressSectionMerge again = MergeIntoAddressSection(merged, entries);
    Check(!again.Changed() && again.inserted.empty(), "a second merge adds nothing");
    return 0;
}
