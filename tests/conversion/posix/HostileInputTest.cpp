// What players point the conversion at when things go wrong: special files where a game file
// should be, files half-written by a crash, files that change while they are read, huge ones.
// Every run happens in a child process under a watchdog, so a hang fails the test instead of
// stalling the suite, and a crash is reported as such. Every input file must be left as it was.

#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"
#include "conversion/LineScanner.h"
#include "conversion/Q3Favorites.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "tests/conversion/LinesAroundAChange.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace quillmere::conversion {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

// Runs work in a child process and returns what it gave. A child that has not finished after the
// watchdog's time is killed and the test fails; so it does when the child dies.
std::optional<std::string> RunGuarded(const std::function<std::string()>& work,
                                      std::chrono::seconds watchdog = std::chrono::seconds(20)) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "cannot create a pipe";
        return std::nullopt;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = work();
        } catch (const std::exception& error) {
            result = std::string("uncaught exception: ") + error.what();
        }
        for (std::size_t written = 0; written < result.size();) {
            const ssize_t count =
                ::write(channel[1], result.data() + written, result.size() - written);
            if (count <= 0)
                ::_exit(3);
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        ADD_FAILURE() << "cannot fork";
        return std::nullopt;
    }

    std::string result;
    bool finished = false;
    const auto deadline = Clock::now() + watchdog;
    while (Clock::now() < deadline) {
        pollfd ready{channel[0], POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (::poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0)
            continue;
        char buffer[65536];
        const ssize_t count = ::read(channel[0], buffer, sizeof buffer);
        if (count <= 0) {
            finished = true;
            break;
        }
        result.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    if (!finished)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!finished) {
        ADD_FAILURE() << "did not finish within " << watchdog.count() << " s";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the run died: "
                      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit " + std::to_string(WEXITSTATUS(status)));
        return std::nullopt;
    }
    return result;
}

// One run's list, an entry a line, ended by the error box text if a failure ended the run.
std::string Convert(const std::string& ut2004, const std::string& ut99, const std::string& q3) {
    StringOutputList list;
    std::string outcome;
    try {
        ConvertFavorites(ut2004, ut99, q3, list);
    } catch (const EInOutError& error) {
        outcome = "error: " + WithClosingFullStop(error.what());
    }
    std::string text;
    for (const std::string& entry : list.Entries())
        text += entry + "\n";
    return text + outcome;
}

// What a regular file holds and when it was last changed; for files too big to keep, the size.
struct FileState {
    std::string bytes;
    std::uintmax_t size;
    std::int64_t mtimeSeconds;
    std::int64_t mtimeNanoseconds;
    bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> Snapshot(const std::string& folder) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_symlink() || !entry.is_regular_file())
            continue;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        const auto size = static_cast<std::uintmax_t>(info.st_size);
        files[entry.path().string()] = {size <= std::uintmax_t{64} * 1024 * 1024
                                            ? testing::ReadWholeFile(entry.path().string())
                                            : "",
                                        size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    return files;
}

// Game folders under a temporary folder; the test checks at its end that no file changed.
class HostileInputTest : public ::testing::Test {
  protected:
    testing::TempFolder root;
    std::string ut2004 = root.MakeFolder("UT2004/System");
    std::string ut99 = root.MakeFolder("UnrealTournament/System");
    std::string q3Folder = root.MakeFolder("baseq3");
    std::string ut2004Ini = ut2004 + "/UT2004.ini";
    std::string ut99Ini = ut99 + "/UnrealTournament.ini";
    std::string q3Cfg = q3Folder + "/q3config.cfg";
    std::map<std::string, FileState> before;

    void WriteAll(std::string_view bytes) {
        for (const std::string& path : {ut2004Ini, ut99Ini, q3Cfg})
            WriteFile(path, bytes);
    }
    static void WriteFile(const std::string& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }
    void RemoveAll() {
        for (const std::string& path : {ut2004Ini, ut99Ini, q3Cfg})
            fs::remove_all(path);
    }
    std::optional<std::string>
    GuardedConvert(std::chrono::seconds watchdog = std::chrono::seconds(20)) {
        before = Snapshot(root.Path());
        auto outcome = RunGuarded([&] { return Convert(ut2004, ut99, q3Cfg); }, watchdog);
        EXPECT_EQ(Snapshot(root.Path()), before) << "an input file was changed";
        return outcome;
    }
};

TEST_F(HostileInputTest, SpecialFilesInPlaceOfTheGameFilesAddNothing) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a character device",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a dangling link",
         [](const std::string& path) { fs::create_symlink(path + ".gone", path); }},
        {"a link loop", [](const std::string& path) { fs::create_symlink(path, path); }},
        {"a link to a FIFO",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0600), 0);
             fs::create_symlink(path + ".fifo", path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& path : {ut2004Ini, ut99Ini, q3Cfg})
            c.make(path);
        EXPECT_EQ(GuardedConvert(), "");
        RemoveAll();
        for (const char* extra : {".gone", ".fifo"})
            for (const std::string& path : {ut2004Ini, ut99Ini, q3Cfg})
                fs::remove(path + extra);
    }
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(RunGuarded([&] { return Convert("", "", device); }), "");
    }
}

TEST_F(HostileInputTest, DamagedFilesGiveWhatTheyStillHold) {
    // The same bytes stand in all three game files, so each row shows all three readers at once.
    std::string binary;
    for (unsigned i = 0; i < 65536; ++i)
        binary += static_cast<char>(0x80 | ((i * 2654435761u) >> 25)); // never a letter or "["
    const std::string utf16Odd = [] {
        std::string text = "\xFF\xFE";
        for (const char c : std::string_view("seta server1 \"10.0.0.8:27960\"\r\n"
                                             "Favorites=(IP=\"10.0.0.5\",Port=7,QueryPort=778,"
                                             "ServerName=\"x\")")) {
            text += c;
            text += '\0';
        }
        return text + "Q"; // half a character at the end
    }();
    const struct {
        const char* what;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"only NUL bytes", std::string(4096, '\0'), ""},
        {"NUL bytes inside the values",
         "Favorites=(IP=\"1.2.3.4\",Port=7,QueryPort=8\0,ServerName=\"x\")\n"
         "seta server1 \"a\0b\"\n"s,
         "1.2.3.4:8\0,u4=1,,,,\na\0b,q3=1,,,,\n"s},
        {"UTF-16 with an odd byte count", utf16Odd,
         "10.0.0.5:778,u4=1,,,,\n10.0.0.8:27960,q3=1,,,,\n"},
        {"a UTF-8 byte-order mark alone", "\xEF\xBB\xBF", ""},
        {"a UTF-16 byte-order mark alone", "\xFF\xFE", ""},
        {"a UTF-16 byte-order mark and one byte", "\xFF\xFEQ", ""},
        {"only Ctrl-Z", "\x1A\x1A\x1A", ""},
        {"Ctrl-Z before the favourites",
         "\x1A"
         "Favorites=(IP=\"10.0.0.5\",Port=7,QueryPort=778,ServerName=\"x\")\n",
         ""},
        {"binary without any text", binary, ""},
        {"half-written by a crash",
         "Favorites=(IP=\"10.0.0.5\",Port=7,QueryPort=778,ServerName=\"x\")\r\n"
         "[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=3\r\n"
         "Favorites[0]=A\\1.2.3.4\\5\\False\r\nFavorites[1]=B\\1.2\r\n"
         "seta server1 \"10.0.0.8:2",
         "10.0.0.5:778,u4=1,,,,\n1.2.3.4:5,ut=1,,,,\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(c.bytes);
        EXPECT_EQ(GuardedConvert(), c.expected);
    }
}

TEST_F(HostileInputTest, AFileSwappedUnderTheRunGivesEntriesOrAClearMessage) {
    // Another program deletes the Q3 file, puts a FIFO, a folder or a device link in its place or
    // replaces it, over and over, while runs go on: each run must end with the entry, with nothing
    // (no file at the test), or with the message for what it found at the open.
    const std::string entry = "10.0.0.8:27960,q3=1,,,,\n";
    const std::string content = "seta server1 \"10.0.0.8:27960\"\n";
    const std::set<std::string> allowed = {"", entry, "error: File not found.",
                                           "error: File access denied.",
                                           "error: I/O error " + std::to_string(EINVAL) + "."};
    const std::string fresh = q3Folder + "/fresh.cfg";

    const auto outcome = RunGuarded([&] {
        std::atomic<bool> done = false;
        std::atomic<unsigned> rounds = 0;
        std::thread swapper([&] {
            for (unsigned round = 0; !done; round = ++rounds) {
                std::error_code ignored;
                fs::remove_all(q3Cfg, ignored);
                switch (round % 5) {
                case 0: { // replaced at once, the way editors save
                    std::ofstream(fresh, std::ios::binary) << content;
                    fs::rename(fresh, q3Cfg, ignored);
                    break;
                }
                case 1:
                    ::mkfifo(q3Cfg.c_str(), 0600);
                    break;
                case 2:
                    fs::create_directory(q3Cfg, ignored);
                    break;
                case 3:
                    fs::create_symlink("/dev/zero", q3Cfg, ignored);
                    break;
                case 4:
                    break; // deleted
                }
            }
        });
        std::set<std::string> seen;
        for (int run = 0; run < 2000 || rounds < 1000; ++run)
            seen.insert(Convert("", "", q3Cfg));
        done = true;
        swapper.join();
        std::string unexpected;
        for (const std::string& result : seen)
            if (allowed.count(result) == 0)
                unexpected += "[" + result + "]";
        return unexpected;
    });
    EXPECT_EQ(outcome, "") << "outcomes other than an entry, nothing or a clear message";
}

// About 8 MiB of favourites, far more than one read.
std::string ManyFavorites() {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "Favorites=(IP=\"10.0." + std::to_string(i % 250) +
                "\",Port=7,QueryPort=" + std::to_string(i) + ",ServerName=\"x\")\n";
    return text;
}

// The lines read once the first line is in, after change() has run, each followed by a line
// break, then "error: <message>" if the reading failed.
std::string LinesAroundAChange(const std::string& path, const std::function<void()>& change) {
    const std::vector<std::string> lines =
        testing::LinesAroundAChange([&path] { return LineScanner(path); }, change);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool failure = i + 1 == lines.size() && lines[i].starts_with("error: ");
        text += failure ? lines[i] : lines[i] + "\n";
    }
    return text;
}

TEST_F(HostileInputTest, AFileTruncatedOrGrownWhileReadStopsTheReadWith32) {
    const std::string original = ManyFavorites();
    const std::string appended = "Favorites=(IP=\"10.9.9.9\",Port=7,QueryPort=9,ServerName=\"\")\n";
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"truncated to half", [&] { fs::resize_file(ut2004Ini, original.size() / 2); }},
        {"grown", [&] { std::ofstream(ut2004Ini, std::ios::binary | std::ios::app) << appended; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ut2004Ini, original);
        const auto outcome = RunGuarded([&] { return LinesAroundAChange(ut2004Ini, c.change); });
        ASSERT_TRUE(outcome);
        const std::string_view failure = "error: I/O error 32";
        ASSERT_TRUE(outcome->ends_with(failure)) << outcome->substr(outcome->size() - 100);
        // Whole lines of the file as it was, in order, and nothing of what it became.
        const std::string lines = outcome->substr(0, outcome->size() - failure.size());
        EXPECT_TRUE(lines.empty() || lines.back() == '\n');
        EXPECT_EQ(original.compare(0, lines.size(), lines), 0);
        EXPECT_LT(lines.size(), original.size() / 2);
    }
}

TEST_F(HostileInputTest, RenamesAndAttributeChangesWhileAFileIsReadLeaveItWhole) {
    // Another program renames the file away and back, changes its mode, owner, access time and
    // extended attributes and makes and removes hard links to it, over and over while it is read:
    // not a byte changes, so every reading gives the file whole, without "I/O error 32".
    const std::string original = ManyFavorites();
    WriteFile(ut2004Ini, original);
    const std::string away = ut2004Ini + ".bak";
    const std::string link = ut2004Ini + ".2";
    const auto outcome = RunGuarded(
        [&] {
            const auto changeMetadata = [&](unsigned round) {
                const timespec accessedNow[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
                const std::string attribute = std::to_string(round);
                int failed = ::rename(ut2004Ini.c_str(), away.c_str());
                failed |= ::rename(away.c_str(), ut2004Ini.c_str());
                failed |= ::chmod(ut2004Ini.c_str(), round % 2 != 0 ? 0600 : 0644);
                failed |= ::chown(ut2004Ini.c_str(), ::getuid(), ::getgid());
                failed |= ::utimensat(AT_FDCWD, ut2004Ini.c_str(), accessedNow, 0);
                failed |= ::setxattr(ut2004Ini.c_str(), "user.quillmere", attribute.data(),
                                     attribute.size(), 0);
                failed |= ::link(ut2004Ini.c_str(), link.c_str());
                failed |= ::unlink(link.c_str());
                return failed == 0 ? 0 : errno;
            };
            std::string failures;
            for (int run = 0; run < 10; ++run) {
                std::atomic<bool> done = false;
                std::atomic<int> failed = 0; // the errno of a change that failed
                std::thread other;
                const std::string text = LinesAroundAChange(ut2004Ini, [&] {
                    failed = changeMetadata(0); // at least once, after the first read
                    other = std::thread([&] {
                        for (unsigned round = 1; !done; ++round)
                            if (const int error = changeMetadata(round))
                                failed = error;
                    });
                });
                done = true;
                if (other.joinable())
                    other.join();
                if (failed != 0)
                    return "a change of the file's name or attributes failed: "s +
                           std::strerror(failed);
                if (text != original)
                    failures += "[" + text.substr(text.size() > 100 ? text.size() - 100 : 0) + "]";
            }
            return failures;
        },
        std::chrono::seconds(120));
    EXPECT_EQ(outcome, "") << "readings that did not give the file whole";
}

TEST_F(HostileInputTest, ACopyUpOnAnOverlayMountIsNoChangeButAWriteAfterItIs) {
    // Seen through an overlay mount (as in a container), a file of the lower layer is copied up to
    // the upper one as soon as another program opens it for writing: a new change time, the same
    // bytes. What that program then writes is a change, even with the modification time put back.
    const std::string lower = root.MakeFolder("overlay/lower");
    const std::string upper = root.MakeFolder("overlay/upper");
    const std::string work = root.MakeFolder("overlay/work");
    const std::string merged = root.MakeFolder("overlay/merged");
    const std::string original = ManyFavorites();
    const timespec past[2] = {{978307200, 0}, {978307200, 0}};
    for (const char* name : {"/opened.ini", "/rewritten.ini"}) {
        WriteFile(lower + name, original);
        ASSERT_EQ(::utimensat(AT_FDCWD, (lower + name).c_str(), past, 0), 0);
    }
    const auto outcome = RunGuarded([&] {
        // A mount of its own, seen by this child process alone and gone with it.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "skip: no mount namespace of its own: "s + std::strerror(errno);
        const std::string options = "lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work;
        if (::mount("overlay", merged.c_str(), "overlay", 0, options.c_str()) != 0)
            return "skip: no overlay mount: "s + std::strerror(errno);
        const std::string opened = merged + "/opened.ini";
        const std::string rewritten = merged + "/rewritten.ini";
        std::string result =
            LinesAroundAChange(
                opened, [&] { ::close(::open(opened.c_str(), O_WRONLY | O_APPEND)); }) == original
                ? "opened: whole\n"
                : "opened: not whole\n";
        std::string text = LinesAroundAChange(rewritten, [&] {
            std::string other = original;
            std::replace(other.begin(), other.end(), '7', '8');
            const int fd = ::open(rewritten.c_str(), O_WRONLY | O_TRUNC);
            (void)!::write(fd, other.data(), other.size());
            ::close(fd);
            ::utimensat(AT_FDCWD, rewritten.c_str(), past, 0);
        });
        const std::string failure = "error: I/O error 32";
        const bool stopped = text.ends_with(failure) &&
                             original.starts_with(text.substr(0, text.size() - failure.size()));
        result += stopped ? "rewritten: stopped with 32" : "rewritten: " + text.substr(0, 100);
        ::umount(merged.c_str());
        return result;
    });
    ASSERT_TRUE(outcome);
    if (outcome->starts_with("skip: "))
        GTEST_SKIP() << outcome->substr(6);
    EXPECT_EQ(*outcome, "opened: whole\nrewritten: stopped with 32");
}

TEST_F(HostileInputTest, AGameSavingItsSettingsDuringRunsNeverMixesTwoVersions) {
    // The game saves as games do: it truncates the file and writes it anew in pieces, over and
    // over, without a lock, while runs read it. Every run must give the entries of one version,
    // whole or up to where it stopped with "I/O error 32", and never an entry of neither.
    const auto version = [](int salt) {
        std::string text;
        for (int i = 0; i < 4000; ++i)
            text += "Favorites=(IP=\"10." + std::to_string(salt) + "." + std::to_string(i % 250) +
                    "\",Port=7,QueryPort=" + std::to_string(1000 * salt + i) + ",ServerName=\"" +
                    std::string(static_cast<std::size_t>(i % 7 + salt), 'x') + "\")\n";
        return text;
    };
    const std::string versions[] = {version(1), version(2)};
    const auto entriesOf = [](const std::string& text) {
        StringOutputList list;
        auto scanner = LineScanner::FromText(text);
        AddUT2004FavoritesFrom(scanner, list);
        std::string entries;
        for (const std::string& entry : list.Entries())
            entries += entry + "\n";
        return entries;
    };
    const std::string expected[] = {entriesOf(versions[0]), entriesOf(versions[1])};
    WriteFile(ut2004Ini, versions[0]);

    const auto outcome = RunGuarded(
        [&] {
            std::atomic<bool> done = false;
            std::thread game([&] {
                for (unsigned save = 0; !done; ++save) {
                    const std::string& text = versions[save % 2];
                    const int fd = ::open(ut2004Ini.c_str(), O_WRONLY | O_TRUNC);
                    for (std::size_t at = 0; fd >= 0 && at < text.size(); at += 4096)
                        (void)!::write(fd, text.data() + at,
                                       std::min<std::size_t>(4096, text.size() - at));
                    ::close(fd);
                }
            });
            std::string mixed;
            for (int run = 0; run < 1000; ++run) {
                std::string result = Convert(ut2004, "", "");
                const std::string failure = "error: I/O error 32.";
                if (result.ends_with(failure))
                    result.resize(result.size() - failure.size());
                if (!expected[0].starts_with(result) && !expected[1].starts_with(result))
                    mixed += "[" + result.substr(0, 2000) + "]";
            }
            done = true;
            game.join();
            return mixed;
        },
        std::chrono::seconds(120));
    EXPECT_EQ(outcome, "") << "runs that gave entries of no single version";
}

// What work gives, then on a line of its own how many MiB the resident memory grew to at its peak
// while work ran. Meant for a child process of RunGuarded, whose peak it resets.
std::string WithPeakGrowth(const std::function<std::string()>& work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto kibibytes = [](const char* field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::stoll(line.substr(std::string_view(field).size()));
        return -1LL;
    };
    const long long start = kibibytes("VmRSS:");
    std::string text = work();
    return text + std::to_string((kibibytes("VmHWM:") - start) / 1024) + " MiB";
}

// The entries a list was given, each cut to its first 40 bytes and followed by its size: a test
// of memory must not hold the entries itself.
class EntrySizes final : public OutputList {
  public:
    void Clear() override { text_.clear(); }
    void Add(std::string_view entry) override {
        text_.append(entry.substr(0, 40)).append(" (" + std::to_string(entry.size()) + ")\n");
    }
    const std::string& Text() const noexcept { return text_; }

  private:
    std::string text_;
};

TEST_F(HostileInputTest, AOneGibibyteLineCostsMemoryInProportion) {
    // A sparse file: the favourite's line runs on for 1 GiB of NUL bytes that take no disk space.
    constexpr std::int64_t kLine = std::int64_t{1} << 30;
    const std::string head = "Favorites=(IP=\"10.0.0.5\",Port=7,QueryPort=778,ServerName=\"";
    const std::string tail =
        "\")\r\nFavorites=(IP=\"10.0.0.6\",Port=7,QueryPort=779,ServerName=\"b\")\r\n";
    WriteFile(ut2004Ini, head);
    fs::resize_file(ut2004Ini, static_cast<std::uintmax_t>(kLine));
    std::ofstream(ut2004Ini, std::ios::binary | std::ios::app) << tail;

    before = Snapshot(root.Path());
    const auto outcome = RunGuarded(
        [&] {
            return WithPeakGrowth([&] {
                StringOutputList list;
                AddUT2004Favorites(ut2004, list);
                std::string text;
                for (const std::string& entry : list.Entries())
                    text += entry + "\n";
                return text;
            });
        },
        std::chrono::seconds(120));
    EXPECT_EQ(Snapshot(root.Path()), before);
    ASSERT_TRUE(outcome);
    const std::size_t entriesEnd = outcome->rfind('\n') + 1;
    EXPECT_EQ(outcome->substr(0, entriesEnd), "10.0.0.5:778,u4=1,,,,\n10.0.0.6:779,u4=1,,,,\n");
    const long long growthMiB = std::stoll(outcome->substr(entriesEnd));
    EXPECT_LE(growthMiB, 3 * (kLine >> 20)) << "the line is held at most a few times over";
    EXPECT_GE(growthMiB, kLine >> 20) << "the peak was measured (the line is held whole)";
}

TEST_F(HostileInputTest, AHalfGibibyteQ3ValueIsHeldAtMostTwice) {
    // The line, and the entry made of its value: no third copy on the way from one to the other.
    constexpr std::int64_t kValue = std::int64_t{1} << 29;
    const std::string head = "seta server1 \"";
    WriteFile(q3Cfg, head);
    fs::resize_file(q3Cfg, static_cast<std::uintmax_t>(head.size() + kValue));
    std::ofstream(q3Cfg, std::ios::binary | std::ios::app) << "\"\nseta server2 \"10.0.0.6:1\"\n";

    const auto outcome = RunGuarded(
        [&] {
            return WithPeakGrowth([&] {
                EntrySizes list;
                AddQ3Favorites(q3Cfg, list);
                return list.Text();
            });
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(outcome);
    const std::size_t entriesEnd = outcome->rfind('\n') + 1;
    EXPECT_EQ(outcome->substr(0, entriesEnd), std::string(40, '\0') + " (" +
                                                  std::to_string(kValue + 9) +
                                                  ")\n10.0.0.6:1,q3=1,,,, (19)\n");
    const long long growthMiB = std::stoll(outcome->substr(entriesEnd));
#if defined(__SANITIZE_ADDRESS__)
    constexpr long long kEighths = 9; // AddressSanitizer's shadow: one byte for every eight
#else
    constexpr long long kEighths = 8;
#endif
    EXPECT_LE(growthMiB, 2 * (kValue >> 20) * kEighths / 8 + 32)
        << "the value is held at most twice";
    EXPECT_GE(growthMiB, kValue >> 20) << "the peak was measured (the value is held whole)";
}

TEST_F(HostileInputTest, AUT99FileWithAHundredThousandSectionsAndKeys) {
    // 50,000 other sections, the favourites with 100,000 keys in reverse order and a count far
    // above them, then 50,000 more sections of the same name that must not count.
    std::string ini;
    for (int i = 0; i < 50000; ++i)
        ini += "[Section" + std::to_string(i) + "]\r\nFavorites[0]=X\\9.9.9.9\\1\\False\r\n";
    ini += "[ubrowser.ubrowserfavoritesfact]\r\nFavoriteCount=2147483647\r\n";
    for (int i = 99999; i >= 0; --i)
        ini += "Favorites[" + std::to_string(i) + "]=S\\10.0." + std::to_string(i / 256 % 256) +
               "." + std::to_string(i % 256) + "\\" + std::to_string(i) + "\\True\r\n";
    for (int i = 0; i < 50000; ++i)
        ini += "[UBrowser.UBrowserFavoritesFact]\r\nFavorites[" + std::to_string(100000 + i) +
               "]=X\\9.9.9.9\\1\\False\r\n";
    WriteFile(ut99Ini, ini);

    std::string expected;
    for (int i = 0; i < 100000; ++i)
        expected += "10.0." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ":" +
                    std::to_string(i) + ",ut=1,,,,\n";
    EXPECT_EQ(GuardedConvert(), expected);
}

} // namespace
} // namespace quillmere::conversion
