/*
 * Runs the merge of listed entries into a torvix.ini through its three callbacks: confirmation,
 * result and error box. A recorder notes which of them ran and with what text, and a snapshot
 * taken before the merge shows whether a cancelled or failed run left the file alone. The files
 * are real ones in temporary folders, and a successful merge is compared with the command line's
 * merge of an identical copy.
 */
#include "ui/common/TorvixMerge.h"

#include "cli/MergeCommand.h"
#include "cli/StreamOutputList.h"
#include "tests/conversion/TempFolder.h"
#include "ui/common/EntryText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quillmere::ui::common {
namespace {

using testing::ExclusiveLock;
using testing::ReadWholeFile;
using testing::TempFolder;

namespace fs = std::filesystem;

// A torvix.ini as Torvix writes it: CR LF, other sections around [Address].
constexpr std::string_view kTorvixIni = "[Main]\r\nWindow=1\r\n\r\n[Address]\r\n"
                                        "10.0.0.5:778,u4=1,,,,\r\n"
                                        "; my own servers\r\n"
                                        "10.0.0.9:7777,ut=1,,,,\r\n\r\n[Filters]\r\nHide=0\r\n";

const std::vector<std::string> kEntries = {
    "10.0.0.5:778,u4=1,,,,",   // already there
    "10.0.0.6:7778,u4=1,,,,",  // new
    "10.0.0.6:7778,u4=1,,,,",  // repeated in the run
    "10.0.0.8:27960,q3=1,,,,", // new
};

// What the window was asked to do, in order.
struct Window {
    std::vector<std::string> steps;
    // A confirmation adds two texts, the summary and the lines, while a result or an error box
    // adds one. After a confirmed merge the result is therefore texts[2], but without a
    // confirmation it is texts[0].
    std::vector<std::u16string> texts;
    std::optional<bool> answer; // the confirmation's answer; nothing: it must not come up

    // The tests read the steps as soon as this returns, so they rely on the merge calling its
    // callbacks before it returns.
    void Merge(const std::string& path, const std::vector<std::string>& entries) {
        MergeIntoTorvixFile(
            path, entries,
            [this](const TorvixMerge& merge) {
                steps.push_back("confirm");
                texts.push_back(ConfirmationSummary(merge));
                texts.push_back(ConfirmationLines(merge, u"\n"));
                // An unexpected confirmation fails the test but does not stop it; the false
                // returned below then declines the merge, so the file checks that follow still
                // mean something.
                EXPECT_TRUE(answer.has_value()) << "the confirmation came up";
                return answer.value_or(false);
            },
            [this](const std::u16string& text) {
                steps.push_back("result");
                texts.push_back(text);
            },
            [this](const std::u16string& text) {
                steps.push_back("error box");
                texts.push_back(text);
            });
    }
};

// The file as it was, down to its modification time (and on POSIX its inode): a cancelled or
// failed merge must not even replace it with the same bytes, and leaves nothing beside it.
class Untouched {
  public:
    // Create it before the merge and before any lock on the file, since it reads the bytes at
    // once. The file must exist: last_write_time throws when it does not.
    explicit Untouched(const std::string& path)
        : path_(path), bytes_(ReadWholeFile(path)), time_(fs::last_write_time(Native(path))),
          inode_(Inode(path)) {}

    // Expects the file to be alone in its folder, so each snapshot needs a temporary folder of its
    // own. Counting the entries also catches a leftover temporary file whose name the test does
    // not know.
    void Check() const {
        EXPECT_EQ(ReadWholeFile(path_), bytes_);
        EXPECT_EQ(fs::last_write_time(Native(path_)), time_);
        EXPECT_EQ(Inode(path_), inode_);
        EXPECT_FALSE(fs::exists(Native(path_ + ".bak")));
        const auto files = std::distance(fs::directory_iterator(Native(path_).parent_path()),
                                         fs::directory_iterator());
        EXPECT_EQ(files, 1) << "nothing is left beside the file";
    }

  private:
    static fs::path Native(const std::string& path) {
        // Going through u8string makes the path be read as UTF-8; on Windows a plain string would
        // be taken in the system's code page.
        return fs::path(std::u8string(path.begin(), path.end()));
    }
    static unsigned long long Inode(const std::string& path) {
#ifdef _WIN32
        (void)path;
        // A constant makes the comparison hold on Windows, where the bytes and the time have to
        // tell.
        return 0;
#else
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0);
        return status.st_ino;
#endif
    }

    std::string path_;
    std::string bytes_;
    fs::file_time_type time_;
    unsigned long long inode_;
};

TEST(TorvixMergeTest, AddWritesWhatTheCommandLineMergeWrites) {
    // Two folders let both merges work on a file of the same name without sharing a backup.
    const TempFolder window;
    const TempFolder cli;
    const std::string path = window.Write("torvix.ini", kTorvixIni);
    const std::string copy = cli.Write("torvix.ini", kTorvixIni);

    Window form;
    form.answer = true;
    form.Merge(path, kEntries);
    cli::StreamOutputList out(stdout, cli::ControlBytes::kRaw);
    // Stops here on failure, as comparing with a copy that was not merged would say nothing.
    ASSERT_EQ(cli::MergeIntoTorvixFile(copy, kEntries, false, out), 0);

    EXPECT_EQ(form.steps, (std::vector<std::string>{"confirm", "result"}));
    // The four entries split into two new, one already in the file and one repeated within the
    // run.
    EXPECT_EQ(form.texts[0],
              u"Новых записей: 2. Уже есть в torvix.ini: 1. Повторов в списках игр: 1.\n"
              u"Они будут добавлены в секцию [Address]:");
    EXPECT_EQ(form.texts[1], u"10.0.0.6:7778,u4=1,,,,\n10.0.0.8:27960,q3=1,,,,\n");
    EXPECT_EQ(form.texts[2], u"Добавлено записей: 2. Прежний файл сохранён как torvix.ini.bak.");
    // Equality alone would also hold if both merges were wrong in the same way, so the full text
    // is spelled out next. The new lines go after the last entry of [Address], before the empty
    // line that precedes [Filters], with CR LF like the rest, and the user's comment stays in
    // place.
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(copy));
    EXPECT_EQ(ReadWholeFile(path), "[Main]\r\nWindow=1\r\n\r\n[Address]\r\n"
                                   "10.0.0.5:778,u4=1,,,,\r\n"
                                   "; my own servers\r\n"
                                   "10.0.0.9:7777,ut=1,,,,\r\n"
                                   "10.0.0.6:7778,u4=1,,,,\r\n"
                                   "10.0.0.8:27960,q3=1,,,,\r\n\r\n[Filters]\r\nHide=0\r\n");
    EXPECT_EQ(ReadWholeFile(path + ".bak"), kTorvixIni);
}

TEST(TorvixMergeTest, CancelAtTheConfirmationLeavesTheFileAsItWas) {
    const TempFolder folder;
    const std::string path = folder.Write("torvix.ini", kTorvixIni);
    const Untouched before(path);

    Window form;
    form.answer = false;
    form.Merge(path, kEntries);

    // Cancelling ends the run quietly: neither a result nor an error box follows.
    EXPECT_EQ(form.steps, std::vector<std::string>{"confirm"});
    before.Check();
}

TEST(TorvixMergeTest, NothingNewAsksNothingAndWritesNothing) {
    const TempFolder folder;
    const std::string path = folder.Write("torvix.ini", kTorvixIni);
    const Untouched before(path);

    Window form;
    // The answer stays unset, so a confirmation would fail the test. The last entry is both
    // repeated and already in the file, and still does not count as new.
    form.Merge(path, {"10.0.0.5:778,u4=1,,,,", "10.0.0.9:7777,ut=1,,,,", "10.0.0.9:7777,ut=1,,,,"});

    EXPECT_EQ(form.steps, std::vector<std::string>{"result"});
    EXPECT_EQ(form.texts[0], u"Все записи уже есть в torvix.ini; файл не изменён.");
    before.Check();
}

TEST(TorvixMergeTest, EntriesThatAreNoAddressesAreCountedApart) {
    const TempFolder folder;
    const std::string path = folder.Write("torvix.ini", "[Address]\n");
    Window form;
    form.answer = false;
    form.Merge(path, {"; a comment", "10.0.0.6:7778,u4=1,,,,", "[::1]:27960,q3=1,,,,"});
    // The texts are read by index below, so the test must stop if no confirmation came.
    ASSERT_EQ(form.steps, std::vector<std::string>{"confirm"});
    // One of the three entries is an address in the accepted form; the comment and the bracketed
    // IPv6 entry make up the 2 skipped. This sentence appears only when something was skipped, as
    // the summary in the first test lacks it.
    EXPECT_EQ(form.texts[0],
              u"Новых записей: 1. Уже есть в torvix.ini: 0. Повторов в списках игр: "
              u"0. Не адреса, пропущено: 2.\nОни будут добавлены в секцию [Address]:");
    // The list names the entries left out after the new lines.
    EXPECT_EQ(form.texts[1], u"10.0.0.6:7778,u4=1,,,,\n\nПропущены, не адреса:\n; a comment\n"
                             u"[::1]:27960,q3=1,,,,\n");
}

TEST(TorvixMergeTest, FailuresShowTheErrorBoxNamingTheFileAndWriteNothing) {
    struct Case {
        const char* name;
        std::string_view bytes; // the file's, when there is one
        bool held;
        std::u16string_view message;
    };
    // The UTF-16 bytes need an explicit length, because the literal would otherwise end at its
    // first NUL: two bytes of byte order mark and five characters of two bytes make 12.
    const Case cases[] = {
        {"held open for writing by Torvix", kTorvixIni, true,
         u"I/O error 32.\nФайл открыт другой программой или изменился при чтении: закройте "
         u"Torvix и повторите.\nФайл не изменён."},
        {"saved in UTF-16", std::string_view("\xFF\xFE[\0A\0]\0\r\0\n\0", 12), false,
         u"saved in UTF-16, which the merge does not write.\nФайл не изменён."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const std::string path = folder.Write("torvix.ini", c.bytes);
        const Untouched before(path);
        // An optional lets only the held case take the lock, and lets it be released before the
        // end of the loop body.
        std::optional<ExclusiveLock> lock;
        if (c.held)
            lock.emplace(path);

        Window form;
        form.Merge(path, kEntries);

        EXPECT_EQ(form.steps, std::vector<std::string>{"error box"});
        EXPECT_EQ(form.texts[0], EntryText(path) + u":\n" + std::u16string(c.message));
        // The check reads the file again, so the lock has to go first.
        lock.reset();
        before.Check();
    }
}

TEST(TorvixMergeTest, MissingFileIsNeverCreated) {
    const TempFolder folder;
    const std::string path = folder.Path() + "/torvix.ini";
    Window form;
    form.Merge(path, kEntries);
    EXPECT_EQ(form.steps, std::vector<std::string>{"error box"});
    EXPECT_EQ(form.texts[0], EntryText(path) + u":\nFile not found.\nФайл не изменён.");
    // An empty folder shows that neither the file nor a backup or temporary file was made.
    EXPECT_TRUE(fs::is_empty(fs::path(std::u8string(folder.Path().begin(), folder.Path().end()))));
}

} // namespace
} // namespace quillmere::ui::common
