#include "cli/MergeCommand.h"

#include "conversion/AddressSectionMerge.h"
#include "conversion/EInOutError.h"
#include "conversion/FileRewrite.h"
#include "conversion/SystemErrorCode.h"

#include <filesystem>
#include <iostream>

namespace quillmere::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "quillmere-cli: ";
constexpr std::string_view kUntouched = " Nothing was written.";

std::string Count(std::size_t count, std::string_view what) {
    return std::to_string(count) + (count == 1 ? " entry " : " entries ") + std::string(what);
}

int Refuse(const std::string& path, const std::string& why) {
    std::cerr << kProgram << path << ": " << why << kUntouched << '\n';
    return 1;
}

// Why the path cannot be merged into before anything is opened, in the user's words; empty when
// it names a regular file (or a link to one).
std::string WhatIsWrongWith(const std::string& path) {
#ifdef _WIN32
    const fs::path name(std::u8string(path.begin(), path.end()));
#else
    const fs::path name(path);
#endif
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (!fs::exists(status))
        return fs::is_symlink(fs::symlink_status(name, error)) ? "a link to nothing."
                                                               : "no such file.";
    if (fs::is_directory(status))
        return "a folder, not a file.";
    if (!fs::is_regular_file(status))
        return "not a regular file.";
    return {};
}

std::string FailureText(const std::exception& failure) {
    const auto* ioError = dynamic_cast<const conversion::EInOutError*>(&failure);
    if (ioError && ioError->Code() == conversion::kSharingViolation)
        return "held open for writing by another program, or changed while read (I/O error 32); "
               "close Torvix first.";
    return conversion::ErrorBoxText(conversion::FailureMessage(failure));
}

} // namespace

int MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                        bool dryRun, StreamOutputList& out) {
    if (const std::string wrong = WhatIsWrongWith(path); !wrong.empty())
        return Refuse(path, wrong);
    try {
        conversion::FileRewrite file(path);
        const conversion::AddressSectionMerge merge =
            conversion::MergeIntoAddressSection(file.Bytes(), entries);
        std::string summary = Count(merge.added.size(), dryRun ? "to add" : "added") + ", " +
                              std::to_string(merge.alreadyThere) + " already there";
        if (merge.leftOut > 0)
            summary += ", " + Count(merge.leftOut, "left out (not address entries)");
        if (dryRun) {
            for (const std::string& entry : merge.added)
                out.Add(entry);
            if (!out.Flush())
                return Refuse(path, "cannot write the lines to standard output.");
            std::cerr << kProgram << path << ": " << summary << "; dry run, nothing written.\n";
            return 0;
        }
        if (merge.Changed())
            file.Replace(merge.bytes);
        std::cerr << kProgram << path << ": " << summary << ".\n";
        return 0;
    } catch (const std::exception& failure) {
        return Refuse(path, FailureText(failure));
    }
}

} // namespace quillmere::cli
