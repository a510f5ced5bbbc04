#pragma once

#include "conversion/ReadOnlyFile.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere::conversion {

// A regular file read whole, then replaced by a new version in one step, so that the file is at
// every moment either the old version or the whole new one, even when the program is killed or
// the machine loses power half-way:
//
//  1. The constructor follows a symbolic link to the file it names (the link stays a link) and
//     reads that file through a ReadOnlyFile: a file held open for writing by another program
//     fails with code 32, as does one that changes while it is read; a missing file fails with 2
//     (and is never created), a folder with 5, a device or FIFO without blocking.
//  2. Replace() writes the new bytes into a temporary file in the same folder, flushes it to the
//     disk and gives it the file's permissions (owner and group too, where allowed; on Windows
//     ReplaceFileW keeps the attributes and the security). The old bytes become "<name>.bak"
//     beside the file, put there the same way. Right before the new version takes the file's
//     name by rename (MoveFileEx / ReplaceFileW with write-through on Windows), the file is
//     checked to be still the version read, else nothing is replaced and Replace() fails with 32.
//     On POSIX the folder is flushed last, so that the new name survives a power loss.
//  3. A temporary file is never reused: a merge killed half-way leaves at most one named
//     "<name>.quillmere-<random>", which no later rewrite trips on. On Linux the file has no name
//     at all while it is written.
//
// Every failure is an EInOutError naming the path given: 5 for a read-only file or folder, 101
// for a full disk (or a file size limit), 32 as above. Whatever fails, the file itself is as it
// was, and no temporary file is left.
class FileRewrite final {
  public:
    // The steps of Replace(), for tests that stop a rewrite at each of them.
    enum class Step {
        kTemporaryWritten, // the new bytes are in the temporary file, not yet flushed
        kTemporaryFlushed, // and on the disk
        kBackupDone,       // "<name>.bak" holds the old bytes
        kReplaced,         // the file holds the new bytes
    };

    explicit FileRewrite(const std::string& path);
    ~FileRewrite();
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;

    // The bytes read.
    const std::string& Bytes() const noexcept { return bytes_; }
    // The file that is read and replaced: the path given, or the target of the link it names.
    const std::string& TargetPath() const noexcept { return target_; }

    // Replaces the file with the bytes, as described above. Called once. afterStep, when given, is
    // called after each step (a test may end the process there).
    void Replace(std::string_view bytes, const std::function<void(Step)>& afterStep = {});

  private:
    std::string path_;   // as given, for the messages
    std::string target_; // the file itself
    std::string bytes_;
    std::unique_ptr<ReadOnlyFile> file_; // held open until the replacement
};

} // namespace quillmere::conversion
