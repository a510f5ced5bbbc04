#pragma once

#include "conversion/ByteSource.h"

#include <cstdint>
#include <string>

namespace quillmere::conversion {

// A regular file opened for reading only, shared with readers only: the open fails with code 32
// while another program holds the file for writing (on POSIX: an exclusive flock or a record
// write lock). The file is never written. Opening something that is not a regular file (a folder,
// a FIFO, a device) fails without ever blocking.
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

  private:
    std::intptr_t handle_; // a file descriptor or a HANDLE, depending on the platform
    bool open_ = false;
};

} // namespace quillmere::conversion
