/*
 * Carries out one merge and turns its outcome into messages on standard error and an exit status.
 * MergeIntoTorvixFile opens the file and works out the merge, names the entries left out, and only
 * then prints the lines (dry run), stops because nothing is new, or inserts the text. The same
 * FileRewrite serves both the working out and the insertion. A std::exception on the way ends in
 * one handler, where Refusal picks the path to name and the reason.
 */
#include "cli/MergeCommand.h"

#include "cli/TerminalText.h"
#include "conversion/AddressSectionMerge.h"
#include "conversion/EInOutError.h"
#include "conversion/FileRewrite.h"
#include "conversion/MergeRefused.h"
#include "conversion/SystemErrorCode.h"

#include <iostream>

namespace quillmere::cli {

namespace {

constexpr std::string_view kProgram = "quillmere-cli: ";
// Begins with a space because it is appended to a reason that already ends in a full stop.
constexpr std::string_view kUntouched = " Nothing was written.";

// With "added", 1 gives "1 entry added", while 0 and 2 give "0 entries added" and "2 entries
// added".
std::string Count(std::size_t count, std::string_view what) {
    return std::to_string(count) + (count == 1 ? " entry " : " entries ") + std::string(what);
}

void Say(const std::string& path, const std::string& text) {
    std::cerr << kProgram << path << ": " << text << '\n';
}

// What the merge did or would do, in one clause list.
std::string Summary(const conversion::AddressSectionMerge& merge, bool dryRun) {
    std::string summary = Count(merge.added.size(), dryRun ? "to add" : "added") + ", " +
                          std::to_string(merge.alreadyInFile) + " already in torvix.ini";
    if (merge.repeatedInRun > 0)
        summary += ", " + std::to_string(merge.repeatedInRun) + " repeated in the games' lists";
    // The two kinds are told apart only in the lines said before the summary: one entry that is no
    // address and one unwritable entry give ", 2 left out" here.
    const std::size_t leftOut = merge.notAddresses.size() + merge.unwritable.size();
    if (leftOut > 0)
        summary += ", " + std::to_string(leftOut) + " left out";
    return summary;
}

// Why nothing was written, and the file it is about: the torvix.ini given, or the file or folder
// the failure names (its backup, its folder).
std::pair<std::string, std::string> Refusal(const std::exception& failure,
                                            const std::string& path) {
    // Tested first because a refusal brings its own path and wording; with an empty path it is
    // about the torvix.ini given.
    if (const auto* refused = dynamic_cast<const conversion::MergeRefused*>(&failure))
        return {refused->Path().empty() ? path : refused->Path(),
                conversion::WithClosingFullStop(refused->what())};
    const std::string named = conversion::FailurePath(failure);
    // Null for a failure of another type: the tests of the code below are then all skipped, and
    // the general message at the end is used.
    const auto* ioError = dynamic_cast<const conversion::EInOutError*>(&failure);
#ifdef _WIN32
    // ERROR_PATH_NOT_FOUND: a folder on the way is missing, so the file is too.
    const bool missing = ioError && (ioError->Code() == 2 || ioError->Code() == 3);
#else
    const bool missing = ioError && ioError->Code() == 2;
#endif
    if (missing)
        return {named.empty() ? path : named, "no such file."};
    // 33: Windows' lock violation, what a read meets while another merge holds the file.
    if (ioError && (ioError->Code() == conversion::kSharingViolation || ioError->Code() == 33))
        return {named.empty() ? path : named,
                "held open for writing by another program (Torvix, or another merge), or changed "
                "while read (I/O error 32); close Torvix first."};
    return {named.empty() ? path : named,
            conversion::WithClosingFullStop(conversion::FailureMessage(failure))};
}

} // namespace

int MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                        bool dryRun, StreamOutputList& out) {
    try {
        conversion::FileRewrite file(path);
        const conversion::AddressSectionMerge merge =
            conversion::MergeIntoAddressSection(file, entries);
        // Said before the dry run branches off, so both kinds of run name what they leave out. The
        // entries pass through ForTerminal because a control character in one would otherwise
        // reach the terminal.
        for (const std::string& entry : merge.notAddresses)
            Say(path, "left out, not an address: " + ForTerminal(entry));
        for (const std::string& entry : merge.unwritable)
            Say(path, "left out, would read as a section header: " + ForTerminal(entry));
        const std::string summary = Summary(merge, dryRun);
        if (dryRun) {
            for (const std::string& entry : merge.added)
                out.Add(entry);
            // The summary waits for the flush: when standard output is a closed pipe, the user
            // gets the failure and status 1, not a count of lines that never arrived.
            if (!out.Flush()) {
                Say(path, "cannot write the lines to standard output." + std::string(kUntouched));
                return 1;
            }
            Say(path, summary + "; dry run, nothing written.");
            return 0;
        }
        if (!merge.Changed()) {
            Say(path, summary + ".");
            return 0;
        }
        // A value here means that the new contents are in place and only the flush after it
        // failed, hence a warning with status 0. A failure that is thrown goes to the handler
        // below instead.
        if (const auto unflushed = file.Insert(merge.insertedAt, merge.inserted)) {
            Say(path, summary + "; but " + unflushed->Path() + " could not be flushed (" +
                          conversion::FailureMessage(*unflushed) +
                          "): the change may not survive a power loss.");
            return 0;
        }
        Say(path, summary + ".");
        return 0;
    } catch (const std::exception& failure) {
        const auto [named, why] = Refusal(failure, path);
        Say(named, why + std::string(kUntouched));
        return 1;
    }
}

} // namespace quillmere::cli
