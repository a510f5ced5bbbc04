/*
 * Answers questions about paths from a fresh stat, which follows links, so a link counts as what
 * it leads to. Nothing is cached, and an answer may be outdated once given. FindInFolder tries
 * exact spellings through IsExistingFile first and searches the folder ignoring case only when
 * they fail.
 */
#include "conversion/FileSystem.h"
#include "conversion/FolderListing.h"
#include "conversion/platform/FileSystemPlatform.h"

#include <cerrno>
#include <sys/stat.h>

namespace quillmere::conversion {

bool IsExistingFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::int64_t> LastWriteTime(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Nanoseconds since the epoch: 2 s and 5 ns give 2'000'000'005. Seconds are 64 bits wide
    // before the multiplication, which would overflow 32.
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

platform::PathLookup platform::LookUpPath(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return {S_ISDIR(info.st_mode) ? PathKind::kFolder : PathKind::kOther, false};
    const int error = errno;
    // A file too large for this stat's fields is there all the same.
    return {error == EOVERFLOW ? PathKind::kOther : PathKind::kNothing, error == EACCES};
}

const char platform::kPathSeparator = '/';
const std::string_view platform::kNameSeparators = "/";

std::string platform::FindInFolder(const std::string& folder, std::string_view fileName,
                                   std::string_view gameSpelling) {
    std::string exact = JoinPath(folder, fileName);
    if (IsExistingFile(exact))
        return exact;
    // A folder may let a program in without letting it list what is there.
    if (!gameSpelling.empty()) {
        std::string spelled = JoinPath(folder, gameSpelling);
        if (IsExistingFile(spelled))
            return spelled;
    }

    // Without a match the exact path comes back, so a returned path does not prove that the file
    // exists.
    auto found = FindIgnoringCase(folder, fileName, EntryKind::kFile);
    return found ? std::move(*found) : exact;
}

} // namespace quillmere::conversion
