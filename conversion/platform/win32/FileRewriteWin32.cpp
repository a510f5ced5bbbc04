#include "conversion/FileRewrite.h"

#include "conversion/EInOutError.h"
#include "conversion/MergeRefused.h"
#include "conversion/ReadWhole.h"
#include "conversion/SystemErrorCode.h"
#include "conversion/platform/win32/FileMoves.h"
#include "conversion/platform/win32/WideText.h"

#include <algorithm>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <aclapi.h>

namespace quillmere::conversion {

namespace {

constexpr int kDiskFull = 101;

int WriteErrorCode(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return kDiskFull;
    case ERROR_WRITE_PROTECT:
        return ERROR_ACCESS_DENIED;
    // The file could not be moved aside: another program has it open (Torvix, running).
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return kSharingViolation;
    default:
        return ErrorCodeFromSystem(static_cast<int>(error));
    }
}

[[noreturn]] void Fail(DWORD error, const std::string& path) {
    throw EInOutError(WriteErrorCode(error), path);
}

[[noreturn]] void FailWithLastError(const std::string& path) {
    Fail(GetLastError(), path);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L".";
    return path.substr(0, separator + 1);
}

// A fresh file in the folder of the target, deleted again unless it was moved into place.
class TemporaryFile final {
  public:
    TemporaryFile(const std::wstring& target, const std::string& messagePath)
        : messagePath_(messagePath) {
        wchar_t name[MAX_PATH + 1] = {};
        // A unique name, created empty; longer folders take the prefix route below.
        const std::wstring folder = FolderOf(target);
        if (folder.size() < MAX_PATH - 14 && GetTempFileNameW(folder.c_str(), L"qm", 0, name)) {
            name_ = name;
        } else {
            if (folder.size() < MAX_PATH - 14)
                FailWithLastError(messagePath_);
            for (unsigned attempt = 0;; ++attempt) {
                // std::to_wstring would bring MinGW's whole printf into every program.
                name_ = target + L".quillmere-" + Wide(std::to_string(GetTickCount64() + attempt));
                const HANDLE created = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr,
                                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (created != INVALID_HANDLE_VALUE) {
                    CloseHandle(created);
                    break;
                }
                if (GetLastError() != ERROR_FILE_EXISTS || attempt > 100) {
                    name_.clear();
                    FailWithLastError(messagePath_);
                }
            }
        }
        handle_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            DeleteFileW(name_.c_str());
            name_.clear();
            Fail(error, messagePath_);
        }
    }

    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        if (!name_.empty())
            DeleteFileW(name_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), wanted, &written, nullptr))
                FailWithLastError(messagePath_);
            bytes.remove_prefix(written);
        }
    }

    void Flush() {
        if (!FlushFileBuffers(handle_))
            FailWithLastError(messagePath_);
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle))
            FailWithLastError(messagePath_);
    }

    const std::wstring& Name() const noexcept { return name_; }
    // The file has been moved into place: it is no longer ours to delete.
    void Release() noexcept { name_.clear(); }

  private:
    std::string messagePath_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::wstring name_;
};

// The whole file and more: every byte a writer could reach.
constexpr DWORD kWholeFile = MAXDWORD;

} // namespace

namespace {

// Gives the new file the old one's access list (DACL), whether protected from inheritance or not:
// ReplaceFileW merges it on Windows, but not every implementation of it does (Wine's does not).
// Refuses rather than leave a file that others may change in other ways.
void KeepAccessList(const std::wstring& from, const std::wstring& to) {
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS)
        return; // a file system without access lists: nothing to keep
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                            : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD result = SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT,
                                               what, nullptr, nullptr, list, nullptr);
    LocalFree(descriptor);
    if (result != ERROR_SUCCESS)
        throw MergeRefused("its access list (security) cannot be kept: " +
                               IoErrorMessage(static_cast<int>(result)),
                           Utf8(from));
}

} // namespace

std::string WhatIsThereInstead(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "a folder, not a file";
    return {};
}

std::string FileRewrite::TargetOf(const std::string& path) {
    return path;
}

void FileRewrite::Open() {
    file_ = std::make_unique<ReadOnlyFile>(target_);
    bytes_ = ReadWhole(*file_);
    // A byte-range lock on the whole file, taken once it is read (it bars this process's own
    // reader too): another merge's read fails with 33 and a writer's writes fail, until the
    // replacement. A second handle that shares the file with readers, as the reader does.
    const HANDLE lock = CreateFileW(Wide(target_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE)
        FailWithLastError(path_);
    lock_ = reinterpret_cast<std::intptr_t>(lock);
    OVERLAPPED whole{};
    if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kWholeFile,
                    kWholeFile, &whole))
        Fail(ERROR_SHARING_VIOLATION, path_);
    if (!file_->IsUnchangedAt(target_))
        Fail(ERROR_SHARING_VIOLATION, path_);
}

FileRewrite::~FileRewrite() {
    ReleaseLock();
}

void FileRewrite::ReadPieces(const std::function<bool(std::string_view)>& take) {
    (void)take(bytes_); // read whole when opened, before the lock barred the reader
}

void FileRewrite::ReleaseLock() noexcept {
    const auto lock = reinterpret_cast<HANDLE>(lock_);
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock); // the lock goes with the handle
    lock_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

std::optional<EInOutError> FileRewrite::Rewrite(std::size_t keepBefore, std::string_view inserted,
                                                std::size_t keepFrom,
                                                const std::function<void(Step)>& afterStep) {
    const auto step = [&](Step done) {
        if (afterStep)
            afterStep(done);
    };
    const std::wstring target = Wide(target_);
    const std::wstring backup = target + L".bak";
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        FailWithLastError(path_);
    // ReplaceFileW would take a read-only file's place all the same.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        Fail(ERROR_ACCESS_DENIED, path_);
    if (const std::string instead = WhatIsThereInstead(path_ + ".bak"); !instead.empty())
        throw MergeRefused(instead, path_ + ".bak");

    TemporaryFile replacement(target, path_);
    const std::string_view read = bytes_;
    replacement.Write(read.substr(0, keepBefore));
    replacement.Write(inserted);
    if (keepFrom < read.size())
        replacement.Write(read.substr(keepFrom));
    step(Step::kTemporaryWritten);
    replacement.Flush();
    // ReplaceFileW keeps them on Windows; not every implementation of it does (Wine's does not).
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!SetFileAttributesW(replacement.Name().c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL))
        FailWithLastError(path_);
    KeepAccessList(target, replacement.Name());
    step(Step::kTemporaryFlushed);

    // This reader and the lock share the file with readers only: they must let go before the file
    // can be moved, after a last look that nobody wrote it in between. Another merge that opens
    // the file in the instant between keeps ReplaceFileW from moving it (32 below), so no merge is
    // lost.
    const bool unchanged = file_->IsUnchangedAt(target_);
    file_.reset();
    ReleaseLock();
    if (!unchanged)
        Fail(ERROR_SHARING_VIOLATION, path_);

    // One call moves the old file to the backup and the new one into its place, keeping the old
    // one's attributes, security and creation time; where the security cannot be kept, it fails
    // rather than leave a file others may change. Its write-through flag is documented as not
    // supported: the new file is flushed by hand below.
    const FileMoves& moves = CurrentFileMoves();
    if (!moves.replaceFile(target.c_str(), replacement.Name().c_str(), backup.c_str(), 0, nullptr,
                           nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old file is already the backup: it goes back to its name, or the user is told
            // where it is.
            if (!moves.moveFile(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
                const DWORD moveError = GetLastError();
                throw MergeRefused("the file could not be replaced (" +
                                       IoErrorMessage(WriteErrorCode(error)) +
                                       ") nor put back from " + path_ + ".bak (" +
                                       IoErrorMessage(WriteErrorCode(moveError)) +
                                       "): rename that file back by hand",
                                   path_);
            }
        }
        Fail(error, path_);
    }
    replacement.Release();
    step(Step::kBackupDone);
    step(Step::kReplaced);

    // The data went to the disk with the temporary file; this asks the file system to write what
    // it keeps of the file (its name, its size) as well.
    const HANDLE replaced = CreateFileW(target.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (replaced == INVALID_HANDLE_VALUE)
        return EInOutError(WriteErrorCode(GetLastError()), path_);
    const bool flushed = FlushFileBuffers(replaced);
    const DWORD flushError = GetLastError();
    CloseHandle(replaced);
    if (!flushed)
        return EInOutError(WriteErrorCode(flushError), path_);
    return std::nullopt;
}

} // namespace quillmere::conversion
