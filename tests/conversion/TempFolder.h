#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Paths and names are UTF-8 on Windows, as the conversion takes them.
class TempFolder final {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const noexcept { return path_; }

    // Writes bytes into a file of that name (sub-folders are created) and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    std::string MakeFolder(std::string_view name) const;

  private:
    std::string path_;
};

// Holds a file the way a program writing it does, until destroyed: on POSIX an exclusive flock, on
// Windows a handle open for writing that shares the file with readers only.
class ExclusiveLock final {
  public:
    explicit ExclusiveLock(const std::string& path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  private:
    std::intptr_t handle_; // a file descriptor or a HANDLE
};

std::string ReadWholeFile(const std::string& path);

} // namespace quillmere::testing
