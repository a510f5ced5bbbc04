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
// the one opened, with the size, modification time and change time it had then; when it is not,
// the read fails with code 32, the code Windows gives while a writer has the file. A reader of
// this source thus never takes a byte from after a change. Replacing the file by renaming another
// one over it leaves the open file's bytes as they were, and the read goes on: the change time
// that the lost name moves is not counted when the link count moved with it.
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
    std::intptr_t handle_; // a file descriptor or a HANDLE, depending on the platform
    bool open_ = false;
    std::string path_;
    // POSIX: the file's device, inode, size, modification and change times and link count at the
    // open. Windows: its volume, file index, size and last write time.
    std::array<std::int64_t, 8> opened_{};
};

} // namespace quillmere::conversion
