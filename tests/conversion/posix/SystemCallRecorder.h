#pragma once

#include <string>
#include <vector>

namespace quillmere::testing {

// While one exists, the calls this test program makes to fsync, rename and linkat are recorded in
// order (the conversion library is linked in, so its calls are among them), and the fsync of a
// folder can be made to fail. One at a time.
//
// A record reads "fsync file", "fsync folder", "rename <old name> <new name>" (names without their
// folder) or "link <new name>".
class SystemCallRecorder final {
  public:
    SystemCallRecorder();
    ~SystemCallRecorder();
    SystemCallRecorder(const SystemCallRecorder&) = delete;
    SystemCallRecorder& operator=(const SystemCallRecorder&) = delete;

    // The folder flush with this number (1 for the first) fails with errno error; 0 for none.
    void FailFolderFlush(int number, int error);

    const std::vector<std::string>& Calls() const noexcept { return calls_; }

  private:
    friend struct SystemCallShim;
    std::vector<std::string> calls_;
    int failingFolderFlush_ = 0;
    int folderFlushes_ = 0;
    int error_ = 0;
};

} // namespace quillmere::testing
