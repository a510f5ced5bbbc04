#pragma once

#include "conversion/MergeRefused.h"

#include <cstddef>
#include <string>
#include <string_view>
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

struct AddressSectionMerge {
    std::string bytes;              // the file after the merge; the input itself when !Changed()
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
    std::size_t insertedAt = 0;     // where the new bytes begin in the merged file
    std::size_t insertedLength = 0; // how many bytes were put in there, all in one place

    bool Changed() const noexcept { return insertedLength > 0; }
};

// Merges entries into the file's bytes as described above; every entry is counted in exactly one
// of added, alreadyInFile, repeatedInRun, notAddresses and unwritable. Throws MergeRefused
// (without a path) when the file is saved in UTF-16; never fails otherwise (beyond running out of
// memory).
AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries);

// The key an entry or a line of the section is compared by: the text before the first "=" as the
// INI reader reads it, with the ASCII letters before its last comma (the address) in lower case.
// Empty for a line without a key (a comment, no "=", nothing before it).
std::string AddressEntryKey(std::string_view line);

// Whether an entry's address (the text before its key's last comma) is a host and a port as
// described above. False for an entry without "=" or without a comma before it.
bool HasAnAddress(std::string_view entry);

} // namespace quillmere::conversion
