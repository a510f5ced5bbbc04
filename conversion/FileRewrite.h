#pragma once

#include "conversion/EInOutError.h"
#include "conversion/ReadOnlyFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::conversion {

// A regular file read and held against other merges, then replaced by a new version in one
// step, so that the file is at every moment either the old version or the whole new one, even when
// the program is killed or the machine loses power half-way:
//
//  1. The constructor opens the file through a ReadOnlyFile and takes an exclusive lock on it, so
//     that a second merge is refused instead of losing one of the two; ReadPieces() reads it. A
//     file held open for writing by another program, or locked so, fails with code 32, as does
//     one that changes while it is read. A missing file fails with 2 and is never created. What is
//     no regular file is refused with a MergeRefused saying what it is ("a folder, not a file", "a
//     link to nothing", ...), a FIFO or device without blocking.
//  2. Insert() or Replace() checks first what it needs and fails, nothing changed, when it cannot
//     have it: the file writable, "<name>.bak" no folder, and what the file carries kept by the
//     new version. It writes the new version into a temporary file in the same folder and flushes
//     it to the disk.
//     Only then, and only when the file is still the version read (else 32), does the old version
//     become "<name>.bak" and the new one take the file's name. A refused or failed Replace()
//     leaves "<name>.bak" as it was, but where said below.
//
// On POSIX: a symbolic link is followed to the file (the link stays a link). The lock is a
// whole-file flock, held until the FileRewrite is destroyed, which another merge's reader sees as
// a writer (32). The folder must open (so that it can be flushed), and the new version must carry
// the file's mode, owner, group, ACL and other extended attributes: a MergeRefused names what the
// process cannot give a new file (another user's ownership, say). The old bytes are written into
// a second temporary file, flushed too; both are copied from the open file by the kernel where it
// can (copy_file_range), so that a large file is never held whole in memory, and the last look at
// the file before the renames (the same file, with the size and times it had when read) vouches
// that the copies are the version read. The backup is renamed to "<name>.bak", the folder flushed,
// then the new version renamed over the file and the folder flushed again. A change by a program
// that takes no lock, seen only after the backup took its name, leaves the backup renewed (it
// holds the version read) and the file as that program left it. Temporary files are named
// "<name>.quillmere-<random>"; on Linux they have no name while written, where /proc is mounted.
//
// On Windows: the path is used as given. The file is read whole when opened, and the new version
// written from those bytes. The lock covers every byte and is taken once the file is read:
// another merge's read fails (33), as does any writer's write; it is let go right before the
// replacement, and a merge that opens the file in that instant makes the replacement fail (32)
// rather than be lost. One ReplaceFileW moves the old file to "<name>.bak" and the new one into its
// place, keeping the attributes and the security (it fails where the security cannot be kept);
// the new file is then flushed again, so that the file system writes its name and size. Should
// ReplaceFileW fail after moving the old file away, the old file is moved back (the backup it
// replaced on its way is then gone), or a MergeRefused says it is left as "<name>.bak". Temporary
// files are named "qm<hex>.tmp" in the folder (or "<name>.quillmere-<number>" in a folder with a
// long path).
//
// A temporary file is never reused: a merge killed half-way leaves at most two, which no later
// rewrite trips on. Every failure before the new version takes the file's name is thrown: an
// EInOutError naming the path given (5 for a read-only file, 101 for a full disk or a file size
// limit, 32 as above) or the folder (5 when it cannot be opened or written), or a MergeRefused.
// Whatever fails, the file itself is as it was, and no temporary file is left. Once the new version
// has taken the name, nothing is thrown: a later failure is returned.
class FileRewrite final {
  public:
    // The steps of Insert() and Replace(), for tests that stop a rewrite at each of them.
    enum class Step {
        kTemporaryWritten, // the new bytes are in the temporary file, not yet flushed
        kTemporaryFlushed, // and on the disk (the backup's copy too)
        kBackupDone,       // "<name>.bak" holds the old bytes
        kReplaced,         // the file holds the new bytes
    };

    explicit FileRewrite(const std::string& path);
    ~FileRewrite();
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;

    // Hands the file's bytes to take in pieces, in order from the first, until take returns false
    // or the file ends; a piece is valid only during the call. Called once, before the replacement.
    // Throws an EInOutError naming the path given: 32 when the file changes while read.
    void ReadPieces(const std::function<bool(std::string_view)>& take);
    // The file that is read and replaced: the path given, or the target of the link it names.
    const std::string& TargetPath() const noexcept { return target_; }

    // Replaces the file with the version read, inserted put in before its byte at, as described
    // above; the new version is written from the file itself and the inserted bytes, never held
    // whole in memory (on POSIX). Called once. afterStep, when given, is called after each step (a
    // test may end the process there). Returns the failure that came after the file was replaced
    // (the folder could not be flushed, so the new name may not yet survive a power loss), or
    // nothing when all was done.
    [[nodiscard]] std::optional<EInOutError>
    Insert(std::size_t at, std::string_view inserted,
           const std::function<void(Step)>& afterStep = {}) {
        return Rewrite(at, inserted, at, afterStep);
    }
    // The same, with the bytes as the whole new version.
    [[nodiscard]] std::optional<EInOutError>
    Replace(std::string_view bytes, const std::function<void(Step)>& afterStep = {}) {
        return Rewrite(0, bytes, kNothingKept, afterStep);
    }

  private:
    static constexpr std::size_t kNothingKept = static_cast<std::size_t>(-1);

    // The file a path names for the rewrite: on POSIX the end of its chain of links, which the
    // rewrite replaces so that the link stays a link.
    static std::string TargetOf(const std::string& path);

    // Opens the file and takes the lock (the constructor's work; its failures name target_).
    void Open();
    // The new version is the version read before its byte keepBefore, then inserted, then the
    // version read from its byte keepFrom on (nothing of it for kNothingKept).
    std::optional<EInOutError> Rewrite(std::size_t keepBefore, std::string_view inserted,
                                       std::size_t keepFrom,
                                       const std::function<void(Step)>& afterStep);
    // Lets go of the lock, when held: on destruction, and when the constructor fails.
    void ReleaseLock() noexcept;

    std::string path_;   // as given, for the messages
    std::string target_; // the file itself
    std::string bytes_;  // Windows: the bytes read, held from the open
    // POSIX: the file's size when it was locked (Windows keeps the bytes instead).
    [[maybe_unused]] std::uint64_t size_ = 0;
    std::unique_ptr<ReadOnlyFile> file_; // held open until the replacement
    // A descriptor holding the flock, or a HANDLE; -1 (INVALID_HANDLE_VALUE) while none is held.
    std::intptr_t lock_ = -1;
};

// What a path names when it is no regular file, in the user's words, as the refusals above say it:
// "a folder, not a file", "a link to nothing" and, on POSIX, "a FIFO (named pipe), not a file",
// "a socket, not a file", "a device, not a file". Empty for a regular file, for a path that names
// nothing and for one that cannot be looked at. For the messages of any reader whose file turned
// out to be something else.
std::string WhatIsThereInstead(const std::string& path);

} // namespace quillmere::conversion
