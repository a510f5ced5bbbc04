#pragma once

#include "conversion/MergeRefused.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Puts address entries into the [Address] section of torvix.ini's bytes, the way a careful user
// pastes them by hand: everything already in the file stays byte for byte where it was.
//
//  - The section is found by the INI reader's header rule (IniSectionName: a line that starts,
//    after blanks, with "[" and holds a "]"), its name in any letter case; of two such sections
//    the first counts. It runs up to the next line that starts a section, or the end.
//  - An entry is already there when a line of the section has the same key, the text before its
//    first "=" read as the INI reader reads keys (IniKeyOf), which for an entry is the address,
//    a comma and the tag. The address's ASCII letter case is ignored, the tag's is not. Such
//    lines stay as they are, whatever their later fields hold. Two entries of one run with the
//    same key are added once, the first of them.
//  - New entries go, in run order, right after the section's last non-blank line (the header
//    when the section has nothing else), each on a line of its own. A section that is missing is
//    added at the end of the file, after a blank line when the file's last line is not blank.
//  - New lines end the way the file's first line end does (CR LF or LF); a file without any line
//    end gets CR LF, the Windows way. At the end of a file whose last line has no line end, each
//    new line is put after a line end instead of before one, so that the file still ends without
//    one.
//  - A UTF-8 byte-order mark stays where it is and does not hide a header on the first line.
//  - An entry whose address is not one is left out: the address is the text before the key's
//    last comma, and it must be a host, ":" and a port from 1 to 65535 in decimal, the host being
//    a name or an IPv4 address (ASCII letters, digits, "-" and ".", at least one of them) or an
//    IPv6 address in brackets (hex digits, ":" and ".", at least one ":"). Favourites saved as
//    "connect host:port" or with a stray word before the host are such entries.
//  - An address whose line would not read back as that entry of the section is left out too: an
//    IPv6 address in brackets reads as a section header.
//  - A file saved in UTF-16 is refused, with its byte-order mark or without one; without one, it
//    is known by its NUL bytes: when at least half of the byte pairs of its first 64 KiB hold one
//    NUL beside a byte below 128 that is not NUL, it is taken as UTF-16 (LE or BE) text. A file in
//    a single-byte code page holds no NUL bytes but by accident, and never on most of its lines.

namespace quillmere::conversion {

class FileRewrite;

struct AddressSectionMerge {
    std::vector<std::string> added; // the entries added, in the order they were added
    // Entries of the run whose key the section already held, the first of each key only.
    std::size_t alreadyInFile = 0;
    // Entries of the run whose key an earlier entry of the run had (one added, or one already in
    // the file): repeats within the games' own lists.
    std::size_t repeatedInRun = 0;
    // The entries left out, each in run order: those whose address is no address, and addresses
    // that would not read back as entries of the section. Repeats of them are listed each time.
    std::vector<std::string> notAddresses;
    std::vector<std::string> unwritable;
    // The merge is a splice: the file after it is the file's bytes before insertedAt, then these
    // new bytes, then the rest of the file. Empty when no entry is new.
    std::string inserted;
    std::size_t insertedAt = 0;

    bool Changed() const noexcept { return !inserted.empty(); }
};

// The merge of the file's lines taken in pieces as they are read, so that a large file need not be
// held whole: only a line that runs over the end of a piece is kept until its end comes.
class AddressSectionWalk final {
  public:
    // entries must outlive the walk.
    explicit AddressSectionWalk(const std::vector<std::string>& entries);
    explicit AddressSectionWalk(std::vector<std::string>&&) = delete;

    // Takes the file's next bytes, a piece of any size. A file saved in UTF-16 is refused
    // (MergeRefused, without a path) once its first 64 KiB are in, or by Finish() for a smaller
    // one. Returns false once the rest of the file cannot change the merge (the section has
    // ended); later pieces are not looked at.
    bool Take(std::string_view piece);
    // The merge, once the file's last piece was taken or Take returned false. Called once.
    AddressSectionMerge Finish();

  private:
    enum class Seen { kNot, kInFile, kCounted };

    // Walks the lines of the next piece, the first one holding the file's first 64 KiB (or all
    // of it).
    bool Walk(std::string_view piece);
    // One line without its line feed, starting at begin; next is where the line after it starts.
    // Returns false once the section has ended.
    bool Line(std::string_view raw, std::size_t begin, std::size_t next);

    // Keys compared as AddressEntryKey gives them, whether as it gives them or as they stand in a
    // line: the text before the last comma (the address) in any ASCII letter case, the rest as it
    // is. So a line's key is looked up where it stands, without a copy.
    struct KeyHash {
        // NOLINTNEXTLINE(readability-identifier-naming): the name the standard looks for
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept;
    };
    struct KeyEqual {
        // NOLINTNEXTLINE(readability-identifier-naming): the name the standard looks for
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    const std::vector<std::string>& entries_;
    // The run's keys, each with whether the section holds it: only these are looked for, so that a
    // section of a million lines costs no set of a million keys.
    std::unordered_map<std::string, Seen, KeyHash, KeyEqual> runKeys_;
    std::uint64_t keyLengths_ = 0; // the lengths of those keys (LengthBit): most lines have none
    std::string scratch_;          // a line whose CR bytes had to be taken out of its middle
    std::string carry_;            // the start of a line that runs over the end of the last piece
    std::string head_;             // the file's first bytes, until they are 64 KiB
    std::size_t size_ = 0;         // the bytes taken so far
    std::size_t textStart_ = 0;    // after a UTF-8 byte-order mark
    bool started_ = false;
    bool stopped_ = false;
    bool lineFeedSeen_ = false;
    std::string_view lineEnd_ = "\r\n"; // the first line's; CR LF in a file without any
    char lastByte_ = 0;
    bool found_ = false;
    std::size_t insertAt_ = 0;    // after the section's last non-blank line, its line end included
    bool lastHasLineEnd_ = false; // whether that line has a line end
    bool fileEndsBlank_ = true;   // whether the file's last line is blank (or there is none)
};

// Merges entries into the file's bytes, held whole, as described above; every entry is counted in
// exactly one of added, alreadyInFile, repeatedInRun, notAddresses and unwritable. Throws
// MergeRefused (without a path) when the file is saved in UTF-16; never fails otherwise (beyond
// running out of memory).
AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries);

// The same merge of the file a FileRewrite holds, read in pieces (FileRewrite::ReadPieces): what
// comes after the section is not read at all. Throws what the read throws, too.
AddressSectionMerge MergeIntoAddressSection(FileRewrite& file,
                                            const std::vector<std::string>& entries);

// The whole file after the merge: its bytes before insertedAt, the new bytes, the rest.
std::string MergedBytes(std::string_view file, const AddressSectionMerge& merge);

// The key an entry or a line of the section is compared by: the text before the first "=" as the
// INI reader reads it, with the ASCII letters before its last comma (the address) in lower case.
// Empty for a line without a key (a comment, no "=", nothing before it).
std::string AddressEntryKey(std::string_view line);

// Whether an entry's address (the text before its key's last comma) is a host and a port as
// described above. False for an entry without "=" or without a comma before it.
bool HasAnAddress(std::string_view entry);

} // namespace quillmere::conversion
