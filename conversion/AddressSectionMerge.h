#pragma once

#include <cstddef>
#include <stdexcept>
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
//  - An entry that would not read back as an entry of the section is left out: one that starts
//    with a byte of 32 or less, with ";" (a comment) or that reads as a section header (an IPv6
//    address such as "[::1]:27960"), one that holds CR, LF, Ctrl-Z or NUL, one without a key.

namespace quillmere::conversion {

// The file is not one the merge can write into without damaging it: saved in UTF-16.
class MergeRefused final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AddressSectionMerge {
    std::string bytes;              // the file after the merge; the input itself when !Changed()
    std::vector<std::string> added; // the entries added, in the order they were added
    std::size_t alreadyThere = 0;   // entries of the run whose key the section already held
    std::size_t leftOut = 0;        // entries of the run that would not read back as entries
    std::size_t insertedAt = 0;     // where the new bytes begin in the merged file
    std::size_t insertedLength = 0; // how many bytes were put in there, all in one place

    bool Changed() const noexcept { return insertedLength > 0; }
};

// Merges entries into the file's bytes as described above. Throws MergeRefused when the file
// starts with a UTF-16 byte-order mark; never fails otherwise (beyond running out of memory).
AddressSectionMerge MergeIntoAddressSection(std::string_view file,
                                            const std::vector<std::string>& entries);

// The key an entry or a line of the section is compared by: the text before the first "=" as the
// INI reader reads it, with the ASCII letters before its last comma (the address) in lower case.
// Empty for a line without a key (a comment, no "=", nothing before it).
std::string AddressEntryKey(std::string_view line);

} // namespace quillmere::conversion
