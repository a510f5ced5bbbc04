// The rewrite of torvix.ini: the file is at every moment the old or the whole new version,
// whatever fails and wherever the process is killed. Refusals that root would not meet run in a
// child process that first becomes nobody; so do the kills.

#include "conversion/FileRewrite.h"
#include "conversion/AddressSectionMerge.h"
#include "conversion/EInOutError.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillmere::conversion {
namespace {

namespace fs = std::filesystem;
using testing::ExpectThrowMessage;
using testing::ReadWholeFile;
using testing::TempFolder;

constexpr uid_t kNobody = 65534;

// The names in a folder, sorted.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs work in a child process, as nobody when asked; gives its exit status, or -signal when a
// signal ended it. Exit 2 means the child could not become nobody.
int InChild(const std::function<int()>& work, bool asNobody = false) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        int status = 100;
        try {
            status = work();
        } catch (const EInOutError& error) {
            status = 10 + (error.Code() == 5 ? 0 : error.Code() == 101 ? 1 : 9);
        } catch (...) {
            status = 99;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void Replace(const std::string& path, std::string_view bytes) {
    FileRewrite file(path);
    file.Replace(bytes);
}

TEST(FileRewrite, ReplacesTheFileKeepingItsModeAndTheOldBytesAsBackup) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    folder.Write("torvix.ini.bak", "an older backup");

    FileRewrite file(path);
    EXPECT_EQ(file.Bytes(), "old\r\n");
    file.Replace("new\r\n");

    EXPECT_EQ(ReadWholeFile(path), "new\r\n");
    EXPECT_EQ(ReadWholeFile(path + ".bak"), "old\r\n");
    for (const std::string& name : {path, path + ".bak"}) {
        struct stat info {};
        ASSERT_EQ(::stat(name.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
        EXPECT_EQ(info.st_uid, kNobody) << name;
        EXPECT_EQ(info.st_gid, kNobody) << name;
    }
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}))
        << "no temporary file is left";
}

TEST(FileRewrite, FollowsALinkAndReplacesItsTarget) {
    TempFolder folder;
    const std::string target = folder.Write("Torvix/torvix.ini", "old\n");
    const std::string link = folder.Path() + "/torvix.ini";
    ASSERT_EQ(::symlink("Torvix/torvix.ini", link.c_str()), 0);

    FileRewrite file(link);
    EXPECT_EQ(file.TargetPath(), fs::canonical(target).string());
    file.Replace("new\n");

    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(ReadWholeFile(target), "new\n");
    EXPECT_EQ(ReadWholeFile(target + ".bak"), "old\n");
    EXPECT_EQ(NamesIn(folder.Path() + "/Torvix"),
              (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
}

TEST(FileRewrite, RefusesWhatIsNoRegularFileWithoutCreatingOrBlocking) {
    TempFolder folder;
    const std::string fifo = folder.Path() + "/fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string dangling = folder.Path() + "/dangling.ini";
    ASSERT_EQ(::symlink("missing.ini", dangling.c_str()), 0);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder.Path() + "/torvix.ini", "File not found"},
        {dangling, "File not found"},
        {folder.MakeFolder("folder.ini"), "File access denied"},
        {fifo, "I/O error 22"},
        {"/dev/zero", "I/O error 22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectThrowMessage([&] { Replace(c.path, "new"); }, c.message);
    }
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"fifo.ini", "dangling.ini", "folder.ini"}))
        << "a missing file is never created";
}

TEST(FileRewrite, AFileHeldForWritingIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    testing::ExclusiveLock lock(path);
    const auto error = ExpectThrowMessage([&] { Replace(path, "new"); }, "I/O error 32");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Path(), path);
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"torvix.ini"});
}

TEST(FileRewrite, AFileThatChangesBeforeTheReplacementIsLeftAsTheOtherProgramLeftIt) {
    // Torvix saving its settings between the read and the rename: written in place, or replaced
    // by a rename of its own.
    const std::function<void(const std::string&)> changes[] = {
        [](const std::string& path) {
            std::FILE* f = std::fopen(path.c_str(), "ab");
            std::fputs("Y=2\n", f);
            std::fclose(f);
        },
        [](const std::string& path) {
            const std::string other = path + ".saving";
            std::FILE* f = std::fopen(other.c_str(), "wb");
            std::fputs("[General]\nY=2\n", f);
            std::fclose(f);
            std::rename(other.c_str(), path.c_str());
        },
    };
    for (const auto& change : changes) {
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", "[General]\n");
        FileRewrite file(path);
        std::string changed;
        ExpectThrowMessage(
            [&] {
                file.Replace("merged", [&](FileRewrite::Step step) {
                    if (step == FileRewrite::Step::kTemporaryFlushed) {
                        change(path);
                        changed = ReadWholeFile(path);
                    }
                });
            },
            "I/O error 32");
        EXPECT_EQ(ReadWholeFile(path), changed);
        EXPECT_NE(changed, "merged");
        std::set<std::string> names = NamesIn(folder.Path());
        names.erase("torvix.ini.bak");
        EXPECT_EQ(names, std::set<std::string>{"torvix.ini"}) << "no temporary file is left";
    }
}

TEST(FileRewrite, AReadOnlyFileOrFolderIsRefusedForNobody) {
    // Root writes anything: nobody meets the refusals a user meets.
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "read-only file");
        TempFolder folder;
        const std::string inner = folder.MakeFolder("Torvix");
        const std::string path = folder.Write("Torvix/torvix.ini", "old");
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(path.c_str(), readOnlyFolder ? 0666 : 0444), 0);
        if (!readOnlyFolder) { // the folder is nobody's: only the file is read-only
            ASSERT_EQ(::chown(inner.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(inner.c_str(), readOnlyFolder ? 0555 : 0755), 0);

        const int status = InChild(
            [&] {
                Replace(path, "new");
                return 0;
            },
            true);
        EXPECT_EQ(status, 10) << "0: replaced; 2: cannot become nobody; 1x: another failure";
        EXPECT_EQ(ReadWholeFile(path), "old");
        EXPECT_EQ(NamesIn(inner), std::set<std::string>{"torvix.ini"});
        ::chmod(inner.c_str(), 0755);
    }
}

// A small file system of its own that fills up, or failing that, a file size limit on the
// process: either way the write fails part-way, as on a full disk.
TEST(FileRewrite, AFullDiskLeavesTheFileAsItWas) {
    TempFolder folder;
    const std::string disk = folder.MakeFolder("disk");
    const bool mounted =
        ::mount("quillmere-test", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    const std::string old(40000, 'o');
    const std::string path = folder.Write("disk/torvix.ini", old);
    const int status = InChild([&] {
        if (!mounted) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{50000, 50000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        Replace(path, old + std::string(30000, 'n'));
        return 0;
    });
    const std::string after = ReadWholeFile(path);
    const std::set<std::string> names = NamesIn(disk);
    if (mounted)
        ::umount(disk.c_str());
    EXPECT_EQ(status, 11) << "0: replaced; 1x: another failure than a full disk";
    EXPECT_TRUE(after == old);
    EXPECT_EQ(names, std::set<std::string>{"torvix.ini"}) << "no temporary file is left";
}

// The entry the merge numbered so adds.
std::string NumberedEntry(int number) {
    return "10.0." + std::to_string(number / 250) + "." + std::to_string(number % 250) +
           ":7777,ut=1,,,,";
}

// Merges one entry more into the file, as --merge does.
int MergeOneEntry(const std::string& path, int number,
                  const std::function<void(FileRewrite::Step)>& afterStep = {}) {
    FileRewrite file(path);
    const auto merge = MergeIntoAddressSection(file.Bytes(), {NumberedEntry(number)});
    file.Replace(merge.bytes, afterStep);
    return 0;
}

// After each kill the file is the old version or the whole new one, and nothing left behind stops
// the next merge.
void ExpectOldOrNew(const std::string& folder, const std::string& path, std::string& expected,
                    int number, int status) {
    const std::string now = ReadWholeFile(path);
    const std::string merged = MergeIntoAddressSection(expected, {NumberedEntry(number)}).bytes;
    EXPECT_TRUE(now == expected || now == merged) << "torn after a kill (status " << status << ")";
    if (status == 0) {
        EXPECT_TRUE(now == merged) << "a merge that finished";
    }
    expected = now;
    for (const std::string& name : NamesIn(folder)) {
        EXPECT_TRUE(name == "torvix.ini" || name == "torvix.ini.bak" ||
                    name.starts_with("torvix.ini.quillmere-") ||
                    name.starts_with("torvix.ini.bak.quillmere-"))
            << name;
    }
}

std::string ATorvixFile(std::size_t size) {
    std::string file = "[General]\r\nLanguage=ru\r\n\r\n[Address]\r\n";
    for (int i = 0; file.size() < size; ++i)
        file += "192.168." + std::to_string(i / 250) + "." + std::to_string(i % 250) +
                ":7777,u4=1,,,,\r\n";
    return file + "\r\n[Window]\r\nLeft=10\r\n";
}

TEST(FileRewrite, AMergeKilledAfterAnyStepLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    std::string expected = ATorvixFile(4096);
    const std::string path = folder.Write("torvix.ini", expected);
    const FileRewrite::Step steps[] = {
        FileRewrite::Step::kTemporaryWritten, FileRewrite::Step::kTemporaryFlushed,
        FileRewrite::Step::kBackupDone, FileRewrite::Step::kReplaced};
    int number = 0;
    for (const FileRewrite::Step killedAfter : steps) {
        ++number;
        const int status = InChild([&] {
            return MergeOneEntry(path, number, [&](FileRewrite::Step step) {
                if (step == killedAfter)
                    ::raise(SIGKILL);
            });
        });
        EXPECT_EQ(status, -SIGKILL);
        ExpectOldOrNew(folder.Path(), path, expected, number, status);
    }
    // The next merge goes through, whatever was left.
    ++number;
    EXPECT_EQ(InChild([&] { return MergeOneEntry(path, number); }), 0);
    ExpectOldOrNew(folder.Path(), path, expected, number, 0);
}

// A kill half-way through writing either file, at any byte: the process's file size limit ends
// the process right there (SIGXFSZ), before the first byte, after it, half-way, and one byte short,
// both in the new version's temporary file and in the backup written after it. Each leaves the
// old file, and the next merge goes through.
TEST(FileRewrite, AMergeKilledHalfWayThroughAWriteLeavesTheOldFile) {
    TempFolder folder;
    std::string expected = ATorvixFile(64 << 10);
    const std::string path = folder.Write("torvix.ini", expected);
    int number = 0;
    for (const bool inBackup : {false, true}) {
        ++number;
        const std::size_t size =
            inBackup ? expected.size()
                     : MergeIntoAddressSection(expected, {NumberedEntry(number)}).bytes.size();
        for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, size / 2, size - 1}) {
            SCOPED_TRACE((inBackup ? "the backup cut at " : "the new version cut at ") +
                         std::to_string(limit) + " of " + std::to_string(size) + " bytes");
            const auto limitFileSize = [limit] {
                rlimit fileSize{};
                ::getrlimit(RLIMIT_FSIZE, &fileSize);
                fileSize.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
            };
            const int status = InChild([&] {
                std::signal(SIGXFSZ, SIG_DFL);
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                if (!inBackup)
                    limitFileSize();
                return MergeOneEntry(path, number, [&](FileRewrite::Step step) {
                    if (inBackup && step == FileRewrite::Step::kTemporaryFlushed)
                        limitFileSize();
                });
            });
            EXPECT_EQ(status, -SIGXFSZ) << "the write was not cut where asked";
            EXPECT_EQ(ReadWholeFile(path), expected);
            ExpectOldOrNew(folder.Path(), path, expected, number, status);
        }
    }
    ++number;
    EXPECT_EQ(InChild([&] { return MergeOneEntry(path, number); }), 0);
    ExpectOldOrNew(folder.Path(), path, expected, number, 0);
}

} // namespace
} // namespace quillmere::conversion
