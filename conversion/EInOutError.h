#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quillmere::conversion {

// The one failure of the conversion: a text file that exists could not be opened, read or
// closed. Code() is the error code in the Windows numbering the messages are keyed on (2 file not
// found, 5 access denied, 32 held open for writing by another program, ...); each platform maps
// its own codes onto it (see SystemErrorCode.h). The message is the code's alone; Path() names the
// file, for those who show it.
class EInOutError final : public std::runtime_error {
  public:
    explicit EInOutError(int code, std::string path = {});

    int Code() const noexcept { return code_; }
    // The file that failed, as it was opened; empty when not known.
    const std::string& Path() const noexcept { return path_; }

  private:
    int code_;
    std::string path_;
};

// Memory ran out while the file Path() names was read (a line of gigabytes, say). It is a
// std::bad_alloc, so that whatever catches those catches it too.
class EOutOfMemory final : public std::bad_alloc {
  public:
    explicit EOutOfMemory(std::string path) : path_(std::move(path)) {}

    const char* what() const noexcept override { return "Out of memory"; }
    const std::string& Path() const noexcept { return path_; }

  private:
    std::string path_;
};

// Runs read, the reading of the file at path, and turns memory running out on the way into an
// EOutOfMemory that names the file.
template <typename Read> void NamingTheFileWhenMemoryRunsOut(const std::string& path, Read&& read) {
    try {
        std::forward<Read>(read)();
    } catch (const EOutOfMemory&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path); // the memory the reading held is free again by now
    }
}

// The file a failure that ends a run names: the Path() of an EInOutError or an EOutOfMemory;
// empty for any other failure.
std::string FailurePath(const std::exception& failure);

// The message for an error code: "File not found", "File access denied", ... and "I/O error N" for
// any code without a text of its own.
std::string IoErrorMessage(int code);

// The message of any failure that ends a run: an EInOutError's own, and "Out of memory" when
// memory ran out (a line of gigabytes), where what() would say only "std::bad_alloc".
std::string FailureMessage(const std::exception& failure);

// The text the error box shows for a failure message: the message, followed by a full stop when
// its last character comes after "." in the byte order ("I/O error 32" becomes "I/O error 32.").
// An empty message stays empty.
std::string ErrorBoxText(std::string_view message);

} // namespace quillmere::conversion
