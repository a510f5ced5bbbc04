// The rewrite of torvix.ini: the file is at every moment the old or the whole new version,
// whatever fails and wherever the process is killed. Refusals that root would not meet run in a
// child process that first becomes nobody; so do the kills.

#include "conversion/FileRewrite.h"
#include "conversion/AddressSectionMerge.h"
#include "conversion/EInOutError.h"
#include "conversion/MergeRefused.h"
#include "tests/conversion/ExpectThrowMessage.h"
#include "tests/conversion/TempFolder.h"
#include "tests/conversion/posix/SystemCallRecorder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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
        } catch (const MergeRefused& refused) {
            std::fprintf(stderr, "%s: %s\n", refused.Path().c_str(), refused.what());
            status = 20;
        } catch (...) {
            status = 99;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The bytes a FileRewrite reads, gathered whole.
std::string BytesOf(FileRewrite& file) {
    std::string bytes;
    file.ReadPieces([&](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}

void Replace(const std::string& path, std::string_view bytes) {
    FileRewrite file(path);
    const auto failure = file.Replace(bytes);
    EXPECT_FALSE(failure) << "a failure after the replacement: " << failure->what();
}

// What a piece of work was refused with: "EInOutError: <message>" or "MergeRefused: <why>
// (<path>)", or "" when it went through.
std::string RefusalOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EInOutError& error) {
        return std::string("EInOutError: ") + error.what();
    } catch (const MergeRefused& refused) {
        return std::string("MergeRefused: ") + refused.what() + " (" + refused.Path() + ")";
    }
    return "";
}

TEST(FileRewrite, ReplacesTheFileKeepingItsModeAndTheOldBytesAsBackup) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    folder.Write("torvix.ini.bak", "an older backup");

    FileRewrite file(path);
    EXPECT_EQ(BytesOf(file), "old\r\n");
    EXPECT_FALSE(file.Replace("new\r\n"));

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
    EXPECT_FALSE(file.Replace("new\n"));

    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(ReadWholeFile(target), "new\n");
    EXPECT_EQ(ReadWholeFile(target + ".bak"), "old\n");
    EXPECT_EQ(NamesIn(folder.Path() + "/Torvix"),
              (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
}

TEST(FileRewrite, RefusesWhatIsNoRegularFileSayingWhatItIsWithoutCreatingOrBlocking) {
    TempFolder folder;
    const std::string fifo = folder.Path() + "/fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string dangling = folder.Path() + "/dangling.ini";
    ASSERT_EQ(::symlink("missing.ini", dangling.c_str()), 0);
    const std::string aFolder = folder.MakeFolder("folder.ini");
    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {folder.Path() + "/torvix.ini", "EInOutError: File not found"},
        {dangling, "MergeRefused: a link to nothing (" + dangling + ")"},
        {aFolder, "MergeRefused: a folder, not a file (" + aFolder + ")"},
        {fifo, "MergeRefused: a FIFO (named pipe), not a file (" + fifo + ")"},
        {"/dev/zero", "MergeRefused: a device, not a file (/dev/zero)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RefusalOf([&] { Replace(c.path, "new"); }), c.refusal);
    }
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"fifo.ini", "dangling.ini", "folder.ini"}))
        << "a missing file is never created";
}

TEST(FileRewrite, ABackupThatIsAFolderIsNamedAndNothingIsWritten) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    folder.MakeFolder("torvix.ini.bak");
    EXPECT_EQ(RefusalOf([&] { Replace(path, "new"); }),
              "MergeRefused: a folder, not a file (" + path + ".bak)");
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
}

// A second merge while one holds the file is refused (32) before it reads anything, so neither
// merge's entries are lost; once the first is done, the next merge reads its result.
TEST(FileRewrite, ASecondMergeIsRefusedWhileTheFirstHoldsTheFile) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "[Address]\n");
    {
        FileRewrite first(path);
        const int second = InChild([&] {
            FileRewrite file(path);
            (void)file.Replace(BytesOf(file) + "b:1,q3=1,,,,\n");
            return 0;
        });
        EXPECT_EQ(second, 19) << "0: the second merge went through; 19: refused with 32";
        // Refused in this process too, leaving no descriptor open (a window merges many times).
        const auto openFiles = [] {
            return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
        };
        const auto before = openFiles();
        EXPECT_EQ(RefusalOf([&] { FileRewrite again(path); }), "EInOutError: I/O error 32");
        EXPECT_EQ(openFiles(), before);
        EXPECT_FALSE(first.Replace(BytesOf(first) + "a:1,q3=1,,,,\n"));
    }
    FileRewrite next(path);
    EXPECT_EQ(BytesOf(next), "[Address]\na:1,q3=1,,,,\n");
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
        folder.Write("torvix.ini.bak", "an older backup");
        FileRewrite file(path);
        std::string changed;
        ExpectThrowMessage(
            [&] {
                (void)file.Replace("merged", [&](FileRewrite::Step step) {
                    if (step == FileRewrite::Step::kTemporaryFlushed) {
                        change(path);
                        changed = ReadWholeFile(path);
                    }
                });
            },
            "I/O error 32");
        EXPECT_EQ(ReadWholeFile(path), changed);
        EXPECT_NE(changed, "merged");
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "an older backup") << "a refusal keeps the backup";
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}))
            << "no temporary file is left";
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

std::optional<std::string> AttributeOf(const std::string& path, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0)
        return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

// An ACL that gives nobody the right to write, and an attribute of the user's: both stay, on the
// new file and on the backup, and the mode's group bits stay the ACL's mask. Merged by the owner
// (not root), who may set them.
TEST(FileRewrite, KeepsTheAccessControlListAndExtendedAttributes) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    const std::string path = folder.Write("torvix.ini", "old\n");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(std::system(("setfacl -m u:daemon:rw " + path).c_str()), 0) << "acl is installed";
    const bool userAttributes = ::setxattr(path.c_str(), "user.torvix", "kept", 4, 0) == 0;
    const auto acl = AttributeOf(path, "system.posix_acl_access");
    ASSERT_TRUE(acl);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_EQ(InChild(
                  [&] {
                      Replace(path, "new\n");
                      return 0;
                  },
                  true),
              0);
    EXPECT_EQ(ReadWholeFile(path), "new\n");
    for (const std::string& name : {path, path + ".bak"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AttributeOf(name, "system.posix_acl_access"), acl);
        if (userAttributes) {
            EXPECT_EQ(AttributeOf(name, "user.torvix"), "kept");
        }
        struct stat after {};
        ASSERT_EQ(::stat(name.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

// A folder's default ACL, which new files take, does not widen a file that had no ACL.
TEST(FileRewrite, AFolderDefaultAclDoesNotReachTheNewVersion) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(std::system(("setfacl -d -m u:nobody:rw " + folder.Path()).c_str()), 0);
    Replace(path, "new\n");
    EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

// A user who may write the file but cannot give a new file its owner or group: refused, nothing
// written, rather than a file that changed hands. The owner merging a file of their own group
// goes through.
TEST(FileRewrite, AnOwnerOrGroupThatCannotBeKeptIsRefusedForNobody) {
    const struct {
        uid_t owner;
        gid_t group;
        mode_t mode;
        int status; // 0 replaced, 20 refused
        const char* said;
    } cases[] = {
        {kNobody, 0, 0640, 20,
         "its group, root, cannot be kept by a new version written by "
         "nobody"},
        {0, kNobody, 0664, 20,
         "its owner, root, cannot be kept by a new version written by "
         "nobody"},
        {kNobody, kNobody, 0640, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        TempFolder folder;
        ASSERT_EQ(::chown(folder.Path().c_str(), kNobody, kNobody), 0);
        const std::string path = folder.Write("torvix.ini", "old");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        std::string said;
        const int status = InChild(
            [&] {
                try {
                    Replace(path, "new");
                } catch (const MergeRefused& refused) {
                    return refused.what() == std::string(c.said) && refused.Path() == path ? 20
                                                                                           : 21;
                }
                return 0;
            },
            true);
        EXPECT_EQ(status, c.status) << "0: replaced; 20: refused as expected; 21: refused else";
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(ReadWholeFile(path), c.status == 0 ? "new" : "old");
        EXPECT_EQ(NamesIn(folder.Path()).size(), c.status == 0 ? 2u : 1u);
    }
}

// A folder that cannot be opened (nobody may write it but not read it) could not be flushed: the
// merge is refused before anything is written, naming the folder.
TEST(FileRewrite, AFolderThatCannotBeFlushedIsRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::string inner = folder.MakeFolder("Torvix");
    const std::string path = folder.Write("Torvix/torvix.ini", "old");
    ASSERT_EQ(::chown(inner.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(inner.c_str(), 0300), 0);
    const int status = InChild(
        [&] {
            try {
                Replace(path, "new");
            } catch (const EInOutError& error) {
                return error.Code() == 5 && error.Path() == inner ? 30 : 31;
            }
            return 0;
        },
        true);
    ::chmod(inner.c_str(), 0755);
    EXPECT_EQ(status, 30) << "0: replaced; 30: refused naming the folder; 31: refused else";
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(NamesIn(inner), std::set<std::string>{"torvix.ini"});
}

// The order that makes a power loss harmless: both temporary files on the disk before either
// takes a name, the backup named before the file, and the folder flushed after each rename.
TEST(FileRewrite, FlushesEachFileBeforeItsRenameAndTheFolderAfterEach) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    std::vector<std::string> calls;
    {
        testing::SystemCallRecorder recorder;
        Replace(path, "new");
        calls = recorder.Calls();
    }
    std::vector<std::string> order;
    for (const std::string& call : calls) {
        if (!call.starts_with("link ")) // an unnamed file's naming: on Linux alone
            order.push_back(std::regex_replace(call, std::regex("quillmere-[0-9]+"), "quillmere-"));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "fsync file", "fsync file", "rename torvix.ini.quillmere- torvix.ini.bak",
                  "fsync folder", "rename torvix.ini.quillmere- torvix.ini", "fsync folder"}))
        << ::testing::PrintToString(calls);
}

// A folder flush that fails after the backup took its name stops the merge before the file is
// replaced; one that fails after the replacement is returned, the new version in place.
TEST(FileRewrite, AFailedFolderFlushIsThrownBeforeTheReplacementAndReturnedAfterIt) {
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", "old");
        testing::SystemCallRecorder recorder;
        recorder.FailFolderFlush(failing, EIO);
        FileRewrite file(path);
        if (failing == 1) {
            const auto error =
                ExpectThrowMessage([&] { (void)file.Replace("new"); }, "I/O error 1117");
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Path(), folder.Path());
            EXPECT_EQ(ReadWholeFile(path), "old");
        } else {
            const auto failure = file.Replace("new");
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->Code(), 1117);
            EXPECT_EQ(failure->Path(), folder.Path());
            EXPECT_EQ(ReadWholeFile(path), "new");
        }
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "old");
    }
}

// Where /proc is not mounted (a chroot, some containers), the unnamed temporary file could not be
// named: a named one is written instead.
TEST(FileRewrite, WorksWithoutProc) {
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "old");
    const int status = InChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0)
            return 3;
        Replace(path, "new");
        return ::access("/proc/self/fd", F_OK) == 0 ? 4 : 0;
    });
    if (status == 3)
        GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(status, 0) << "3: no namespace; 4: /proc still there; 1x: the merge failed";
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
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
    const auto merge = MergeIntoAddressSection(file, {NumberedEntry(number)});
    return file.Insert(merge.insertedAt, merge.inserted, afterStep) ? 1 : 0;
}

// After each kill the file is the old version or the whole new one, and nothing left behind stops
// the next merge.
void ExpectOldOrNew(const std::string& folder, const std::string& path, std::string& expected,
                    int number, int status) {
    const std::string now = ReadWholeFile(path);
    const std::string merged =
        MergedBytes(expected, MergeIntoAddressSection(expected, {NumberedEntry(number)}));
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

// The new version is the file read with the new bytes put in: at its first byte, at its last,
// across the pieces it is read and copied in, into a file without a final line end or an empty one.
TEST(FileRewrite, InsertsAnywhereIntoTheFileAsRead) {
    const std::string large = ATorvixFile(700 << 10);
    struct Case {
        std::string file;
        std::size_t at;
    };
    const Case cases[] = {
        {large, 0},
        {large, (256 << 10) - 1},
        {large, 256 << 10},
        {large, 300001},
        {large, large.size()},
        {"X=1", 3},
        {"X=1", 0},
        {"", 0},
    };
    const std::string inserted = "10.0.0.5:778,u4=1,,,,\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at) + " of " + std::to_string(c.file.size()));
        TempFolder folder;
        const std::string path = folder.Write("torvix.ini", c.file);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        {
            FileRewrite file(path);
            EXPECT_EQ(BytesOf(file), c.file);
            EXPECT_FALSE(file.Insert(c.at, inserted));
        }
        EXPECT_TRUE(ReadWholeFile(path) == c.file.substr(0, c.at) + inserted + c.file.substr(c.at));
        EXPECT_TRUE(ReadWholeFile(path + ".bak") == c.file);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
    }

    // The merge read through the FileRewrite, in pieces, is the merge of the whole file.
    const std::string entries[] = {"192.168.0.1:7777,u4=1,,,,", "10.9.9.9:1,q3=1,,,,"};
    const std::vector<std::string> run(std::begin(entries), std::end(entries));
    TempFolder folder;
    const std::string path = folder.Write("torvix.ini", large);
    FileRewrite file(path);
    const AddressSectionMerge merge = MergeIntoAddressSection(file, run);
    const AddressSectionMerge whole = MergeIntoAddressSection(large, run);
    EXPECT_EQ(merge.insertedAt, whole.insertedAt);
    EXPECT_EQ(merge.inserted, whole.inserted);
    EXPECT_EQ(merge.alreadyInFile, 1u);
    EXPECT_FALSE(file.Insert(merge.insertedAt, merge.inserted));
    EXPECT_TRUE(ReadWholeFile(path) == MergedBytes(large, whole));
}

// The new version and the backup are copied from the file: a file cut short by another program
// after the read is refused (32), never copied as far as it goes.
TEST(FileRewrite, AFileCutShortAfterTheReadIsLeftAsTheOtherProgramLeftIt) {
    TempFolder folder;
    const std::string old = ATorvixFile(600 << 10);
    const std::string path = folder.Write("torvix.ini", old);
    folder.Write("torvix.ini.bak", "an older backup");
    for (const std::size_t at : {std::size_t{10}, old.size()}) {
        SCOPED_TRACE("inserted at " + std::to_string(at));
        FileRewrite file(path);
        ASSERT_EQ(BytesOf(file), old);
        ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
        ExpectThrowMessage([&] { (void)file.Insert(at, "a:1,q3=1,,,,\r\n"); }, "I/O error 32");
        EXPECT_EQ(ReadWholeFile(path), old.substr(0, 1000));
        EXPECT_EQ(ReadWholeFile(path + ".bak"), "an older backup");
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"torvix.ini", "torvix.ini.bak"}));
        folder.Write("torvix.ini", old);
    }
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
            inBackup
                ? expected.size()
                : MergedBytes(expected, MergeIntoAddressSection(expected, {NumberedEntry(number)}))
                      .size();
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
                    if (inBackup && step == FileRewrite::Step::kTemporaryWritten)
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
