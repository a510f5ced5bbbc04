#pragma once

#include "conversion/ByteSource.h"

#include <array>
#include <cstdint>
#include <string>

namespace quillmere::conversion {

// A regular file opened for reading only, shared with readers only: the open fails with code 32
// while another program holds the file for writing (on POSIX: an exclusive flock or a record
// write lock). The file is never written. Opening something that is not a regular file (a folder,
// a FIFO, a device) fails without ever blocking. Every failure names the path it was opened with.
//
// A program that writes the file anyway while it is read (POSIX has no share modes; a game saving
// its settings truncates the file and writes it anew) would hand out bytes of two versions. On
// POSIX every read, the one that finds the end included, therefore checks that the file is still
// the one opened, with the size and modification time it had then; when it is not, the read fails
// with code 32, the code Windows gives while a writer has the file. A reader of this source thus
// never takes a byte from after a change.
//
// A writer may put the modification time back (touch -r); the change time, which no program can
// set, still moves. But it moves as well for what leaves the bytes alone: renaming the file (also
// away and back: the link count stays as it was), chmod, chown, a new access time, an extended
// attribute, a hard link made or removed, a copy-up on an overlay mount. So on Linux the open file
// is also watched for writes (inotify's IN_MODIFY, sent for every write and change of size and for
// nothing else), and a change time that moved alone fails the read only when a write was
// reported. Where no watch can be had (no inotify descriptor left, no /proc) or where other
// machines write the file unseen by it (NFS, SMB, FUSE and the like), a change time that moved
// fails the read unless the link count moved with it. Replacing or deleting the file leaves the
// open file's bytes as they were, and the read goes on.
//
// What none of this sees: a program that has the file mapped shared and writable and writes into
// a page it had already written before the open. The page is dirty already, so the store moves
// neither the modification nor the change time, and a store into memory is no write that inotify
// reports. (A store into a clean page moves both times and is seen.) Nor is a store through such a
// mapping seen when the writer then puts the modification time back and only the change time
// tells. Settings files are normally saved with ordinary writes.
class ReadOnlyFile final : public ByteSource {
  public:
    // Throws EInOutError with the error code when the file cannot be opened. The path is UTF-8 on
    // Windows, bytes as the file system takes them elsewhere.
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile() override;

    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::size_t Read(char* buffer, std::size_t capacity) override;
    void Close() override;

    // Whether the file now found at path is the very file opened, with the bytes it had then: the
    // check every read makes, made on the name, so that it also sees another file renamed over it.
    // False when nothing can be found there. For a program about to replace the file it has read.
    bool IsUnchangedAt(const std::string& path) const;

  private:
    // POSIX: whether the bytes may differ from those of the version opened, given the file's
    // status now.
    bool ContentMayHaveChanged(const std::array<std::int64_t, 8>& now) const;

    std::intptr_t handle_; // a file descriptor or a HANDLE, depending on the platform
    bool open_ = false;
    std::string path_;
    // POSIX: the file's device, inode, size, modification and change times and link count at the
    // open. Windows: its volume, file index, size and last write time.
    std::array<std::int64_t, 8> opened_{};
    // Linux: an inotify descriptor watching the open file for writes, or -1 where there is none
    // (or no longer one); and whether it has reported a write. Asking it takes its reports.
    mutable std::intptr_t writeWatch_ = -1;
    mutable bool writeReported_ = false;
};

} // namespace quillmere::conversion
