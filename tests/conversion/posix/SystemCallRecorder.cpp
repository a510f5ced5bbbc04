/*
 * Intercepts fsync, rename and linkat so that a test can check their order and make a folder flush
 * fail. The C functions at the end forward to the shim, which appends a record to the active
 * recorder and then hands the call to the next definition. The recorder's constructor and
 * destructor set and clear that shared pointer; while it is null, calls pass through unrecorded.
 * Nothing here takes a lock.
 */
#include "tests/conversion/posix/SystemCallRecorder.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere::testing {

namespace {

SystemCallRecorder* active = nullptr;

std::string NameOf(const char* path) {
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

template <typename Function> Function Next(const char* name) {
    // RTLD_NEXT skips this program's own definition; finding that one again would make the shim
    // call itself without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

struct SystemCallShim {
    static int Fsync(int fd) {
        static const auto next = Next<int (*)(int)>("fsync");
        if (active == nullptr)
            return next(fd);
        struct stat info {};
        const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        active->calls_.push_back(folder ? "fsync folder" : "fsync file");
        // Only folder flushes advance the count, which is 1 at the first comparison, so the
        // default 0 matches none. With number 2, the first goes through and the second fails,
        // recorded but not carried out.
        if (folder && ++active->folderFlushes_ == active->failingFolderFlush_) {
            errno = active->error_;
            return -1;
        }
        return next(fd);
    }

    static int Rename(const char* from, const char* to) {
        static const auto next = Next<int (*)(const char*, const char*)>("rename");
        if (active != nullptr)
            active->calls_.push_back("rename " + NameOf(from) + " " + NameOf(to));
        return next(from, to);
    }

    static int Linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
        static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
        if (active != nullptr)
            active->calls_.push_back("link " + NameOf(to));
        return next(fromFolder, from, toFolder, to, flags);
    }
};

SystemCallRecorder::SystemCallRecorder() {
    // Throwing before the assignment leaves the first recorder active, as no destructor runs for
    // the refused one.
    if (active != nullptr)
        throw std::logic_error("one SystemCallRecorder at a time");
    active = this;
}

SystemCallRecorder::~SystemCallRecorder() {
    active = nullptr;
}

// Folder flushes made before this call count too, since the counter is not reset.
void SystemCallRecorder::FailFolderFlush(int number, int error) {
    failingFolderFlush_ = number;
    error_ = error;
}

} // namespace quillmere::testing

// The program's own definitions come before the C library's: every call in this program reaches
// these, which hand it on. Their names are the C library's.
extern "C" {
// NOLINTNEXTLINE(readability-identifier-naming)
int fsync(int fd) {
    return quillmere::testing::SystemCallShim::Fsync(fd);
}
// NOLINTNEXTLINE(readability-identifier-naming)
int rename(const char* from, const char* to) noexcept {
    return quillmere::testing::SystemCallShim::Rename(from, to);
}
// NOLINTNEXTLINE(readability-identifier-naming)
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    return quillmere::testing::SystemCallShim::Linkat(fromFolder, from, toFolder, to, flags);
}
}
