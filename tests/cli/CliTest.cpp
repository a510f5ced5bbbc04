// Runs the command-line tool as a user would and checks what it prints and how it exits.

#include "tests/conversion/Shell.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

using quillmere::testing::ShellQuoted;
using quillmere::testing::TempFolder;

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool with the arguments; its standard output goes where stdoutTarget says (a
// redirection such as ">/dev/full"), or into a file that the result then holds.
Result RunCli(const TempFolder& scratch, const std::string& arguments,
              const std::string& stdoutTarget = "") {
    const std::string out = scratch.Path() + "/stdout";
    const std::string err = scratch.Path() + "/stderr";
    const std::string command = ShellQuoted(QUILLMERE_CLI) + " " + arguments + " " +
                                (stdoutTarget.empty() ? ">" + ShellQuoted(out) : stdoutTarget) +
                                " 2>" + ShellQuoted(err) + " <" +
                                quillmere::testing::kShellNullDevice;
    const int status = quillmere::testing::RunShellCommand(command);
    return {status, quillmere::testing::ReadWholeFile(out), quillmere::testing::ReadWholeFile(err)};
}

TEST(Cli, PrintsEveryEntryAsRawBytes) {
    TempFolder folder;
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"\xA0\")\n");
    folder.Write("q3.cfg", "seta server1 \"h\xE9:1\"\n");
    const Result result = RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") +
                                             " --q3 " + ShellQuoted(folder.Path() + "/q3.cfg"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\nh\xE9:1,q3=1,,,,\n");
    EXPECT_EQ(result.err, "");
}

TEST(Cli, ReadsFoldersAndFilesNamedInAnyScript) {
    // Letters outside a Western system's code page, which must reach the file system unchanged:
    // on Windows they would turn into "?" on the way through the ANSI calls.
    const char* const names[] = {"Игры", "ゲーム"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string ut2004 = folder.MakeFolder(std::string(name) + "/UT2004/System");
        folder.Write(std::string(name) + "/UT2004/System/UT2004.ini",
                     "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\n");
        const std::string q3 = folder.Write(std::string(name) + "/" + name + ".cfg",
                                            "seta server1 \"10.0.0.8:27960\"\n");
        const Result result =
            RunCli(folder, "--ut2004 " + ShellQuoted(ut2004) + " --q3 " + ShellQuoted(q3));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\n10.0.0.8:27960,q3=1,,,,\n");
        EXPECT_EQ(result.err, "");
    }
}

TEST(Cli, TheUTOptionsTakeTheGameFileItself) {
    TempFolder folder;
    const std::string ut2004 =
        folder.Write("ut2004/System/UT2004.ini",
                     "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\n");
    const std::string ut99 =
        folder.Write("ut99/System/unrealtournament.ini",
                     "[UBrowser.UBrowserFavoritesFact]\nFavorites[0]=A\\10.0.0.7\\7778\\False\n");
    const Result result =
        RunCli(folder, "--ut2004 " + ShellQuoted(ut2004) + " --ut99 " + ShellQuoted(ut99));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n");
    EXPECT_EQ(result.err, "");

    // Named in the games' own spelling where the files are stored in other letter cases.
    folder.Write("lower/System/ut2004.ini",
                 "Favorites=(IP=\"10.0.0.6\",Port=777,QueryPort=778,ServerName=\"B\")\n");
    folder.Write("lower/System/UNREALTOURNAMENT.INI",
                 "[UBrowser.UBrowserFavoritesFact]\nFavorites[0]=A\\10.0.0.8\\7778\\False\n");
    const Result spelled = RunCli(
        folder, "--ut2004 " + ShellQuoted(folder.Path() + "/lower/System/UT2004.ini") + " --ut99 " +
                    ShellQuoted(folder.Path() + "/lower/System/UnrealTournament.ini"));
    EXPECT_EQ(spelled.status, 0);
    EXPECT_EQ(spelled.out, "10.0.0.6:778,u4=1,,,,\n10.0.0.8:7778,ut=1,,,,\n");
    EXPECT_EQ(spelled.err, "");
}

TEST(Cli, AReadingFailureKeepsTheEntriesSoFarAndExitsWith1) {
    TempFolder folder;
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\n");
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"h:1\"\n");
    quillmere::testing::ExclusiveLock lock(q3);
    const Result result = RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") +
                                             " --q3 " + ShellQuoted(q3));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\n");
    EXPECT_EQ(result.err, "quillmere-cli: " + q3 + ": I/O error 32.\n") << "names the file";
}

// Without any option the program says how it is used (see the merge's usage errors below); an
// empty value names nothing and is no error.
TEST(Cli, NothingToReadIsNoError) {
    TempFolder folder;
    // An empty value, with or without "=", names nothing.
    for (const char* arguments : {"--q3=", "--ut2004=", "--ut2004 \"\" --ut99= --q3="}) {
        const Result empty = RunCli(folder, arguments);
        EXPECT_EQ(empty.status, 0) << arguments;
        EXPECT_EQ(empty.err, "") << arguments;
    }
}

TEST(Cli, SaysWhyASourceNamedOnTheCommandLineGaveNothing) {
    TempFolder folder;
    const std::string emptyFolder = folder.MakeFolder("empty");
    const std::string file = folder.Write("file.cfg", "");
    const std::string missing = folder.Path() + "/missing";
    const struct {
        std::string arguments;
        std::string note;
    } cases[] = {
        {"--ut2004 " + ShellQuoted(missing), missing + ": no such folder."},
        {"--ut2004 " + ShellQuoted(emptyFolder), emptyFolder + ": no UT2004.ini in this folder."},
        {"--ut99 " + ShellQuoted(emptyFolder),
         emptyFolder + ": no UnrealTournament.ini in this folder."},
        {"--ut99 " + ShellQuoted(file), file + ": not a folder."},
        {"--q3 " + ShellQuoted(missing), missing + ": no such file."},
        {"--q3 " + ShellQuoted(emptyFolder), emptyFolder + ": not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result result = RunCli(folder, c.arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "quillmere-cli: " + c.note + "\n");
    }
}

TEST(Cli, AUsageErrorExitsWith2) {
    TempFolder folder;
    const Result unknown = RunCli(folder, "--bogus");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--bogus"), std::string::npos);
    EXPECT_EQ(RunCli(folder, "--ut2004").status, 2) << "an option without its value";
    EXPECT_EQ(RunCli(folder, "stray").status, 2);
    for (const char* arguments : {"--ut2004 --q3", "--ut2004 --q3 x.cfg", "--q3 --ut99",
                                  "--ut99 --help", "--q3=--ut2004"}) {
        const Result optionAsValue = RunCli(folder, arguments);
        EXPECT_EQ(optionAsValue.status, 2) << arguments << ": an option name where a value belongs";
        EXPECT_NE(optionAsValue.err.find("is an option"), std::string::npos) << optionAsValue.err;
    }

    const Result version = RunCli(folder, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quillmere-cli " QUILLMERE_VERSION "\n");
}

// The Start menu's command prompt opens on --help in a console of 80 columns and 30 rows: every
// line fits the width, the whole help and the prompt below it (a blank line and the prompt) fit
// the height, each option stands on a line of its own with its value's name, and the three
// examples end it.
TEST(Cli, HelpFitsAConsoleWithEachOptionOnItsOwnLine) {
    TempFolder folder;
    const Result help = RunCli(folder, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    std::vector<std::string> lines;
    std::istringstream in(help.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_LE(lines.size() + 2, 30u) << help.out;
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
    for (const char* option : {"--ut2004 FOLDER", "--ut99 FOLDER", "--q3 FILE", "--find", "--all",
                               "--merge TORVIX.INI", "--dry-run", "-h,--help", "--version"}) {
        const auto alone = std::find(lines.begin(), lines.end(), std::string("  ") + option);
        ASSERT_NE(alone, lines.end()) << option << " not on a line of its own:\n" << help.out;
        ASSERT_NE(alone + 1, lines.end());
        EXPECT_EQ((alone + 1)->rfind("      ", 0), 0u) << option << ": no description beneath";
    }
    const std::vector<std::string> examples = {
        "Examples:", "  quillmere-cli --find", "  quillmere-cli --all",
        "  quillmere-cli --all --merge torvix.ini --dry-run"};
    ASSERT_GE(lines.size(), examples.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), examples) << help.out;
}

// torvix.ini as Torvix keeps it: CR LF, a section before and after [Address], a comment.
const std::string kTorvixBefore = "[General]\r\nLanguage=ru\r\n\r\n"
                                  "[Address]\r\n"
                                  "; \xCC\xEE\xE8\r\n" // cp1251
                                  "10.0.0.5:778,u4=1,,,,\r\n"
                                  "\r\n"
                                  "[Window]\r\nLeft=10";

// A UT2004.ini with two favourites (one of them already in kTorvixBefore) and a Q3 file with one.
std::string GameFiles(const TempFolder& folder) {
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\r\n"
                 "Favorites=(IP=\"10.0.0.6\",Port=777,QueryPort=7778,ServerName=\"B\")\r\n");
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"Q3.Example.org:27960\"\n");
    return "--ut2004 " + ShellQuoted(folder.Path() + "/ut") + " --q3 " + ShellQuoted(q3);
}

TEST(Cli, MergeAddsTheNewEntriesToTorvixIni) {
    TempFolder folder;
    const std::string games = GameFiles(folder);
    // Letters outside a Western code page in the path, which must reach the file system as given.
    const std::string torvix = folder.Write("Игры/Torvix/torvix.ini", kTorvixBefore);
    const std::string after = "[General]\r\nLanguage=ru\r\n\r\n"
                              "[Address]\r\n"
                              "; \xCC\xEE\xE8\r\n"
                              "10.0.0.5:778,u4=1,,,,\r\n"
                              "10.0.0.6:7778,u4=1,,,,\r\n"
                              "Q3.Example.org:27960,q3=1,,,,\r\n"
                              "\r\n"
                              "[Window]\r\nLeft=10";

    const Result dryRun = RunCli(folder, games + " --merge " + ShellQuoted(torvix) + " --dry-run");
    EXPECT_EQ(dryRun.status, 0);
    EXPECT_EQ(dryRun.out, "10.0.0.6:7778,u4=1,,,,\nQ3.Example.org:27960,q3=1,,,,\n");
    EXPECT_EQ(dryRun.err,
              "quillmere-cli: " + torvix +
                  ": 2 entries to add, 1 already in torvix.ini; dry run, nothing written.\n");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix), kTorvixBefore);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(torvix + ".bak")));

    const Result merged = RunCli(folder, games + " --merge " + ShellQuoted(torvix));
    EXPECT_EQ(merged.status, 0);
    EXPECT_EQ(merged.out, "");
    EXPECT_EQ(merged.err,
              "quillmere-cli: " + torvix + ": 2 entries added, 1 already in torvix.ini.\n");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix), after);
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix + ".bak"), kTorvixBefore);

    // Nothing new: the file is not rewritten, so no backup is made either.
    std::filesystem::remove(std::filesystem::u8path(torvix + ".bak"));
    const Result again = RunCli(folder, games + " --merge " + ShellQuoted(torvix));
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err,
              "quillmere-cli: " + torvix + ": 0 entries added, 3 already in torvix.ini.\n");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix), after);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(torvix + ".bak")));
}

TEST(Cli, AMergeThatCannotBeDoneWritesNothingAndExitsWith1) {
    TempFolder folder;
    const std::string games = GameFiles(folder);
    const std::string torvix = folder.Write("torvix.ini", kTorvixBefore);
    const std::string missing = folder.Path() + "/Torvix/torvix.ini";
    const std::string aFolder = folder.MakeFolder("torvix-folder.ini");
    const std::string utf16 = folder.Write("utf16.ini", std::string("\xFF\xFE[\0A\0]\0", 8));
    const struct {
        std::string target;
        std::string why;
    } cases[] = {
        {missing, "no such file."},
        {aFolder, "a folder, not a file."},
        {utf16, "saved in UTF-16, which the merge does not write."},
    };
    for (const auto& c : cases) {
        const Result result = RunCli(folder, games + " --merge " + ShellQuoted(c.target));
        EXPECT_EQ(result.status, 1) << c.target;
        EXPECT_EQ(result.err,
                  "quillmere-cli: " + c.target + ": " + c.why + " Nothing was written.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(missing)));

    {
        // Held open for writing, as by Torvix running: code 32 on Windows, a lock on POSIX.
        quillmere::testing::ExclusiveLock lock(torvix);
        const Result result = RunCli(folder, games + " --merge " + ShellQuoted(torvix));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "quillmere-cli: " + torvix +
                      ": held open for writing by another program (Torvix, or another merge), "
                      "or changed while read (I/O error 32); close Torvix first. Nothing was "
                      "written.\n");
    }
    {
        // A run that fails merges nothing, not even the entries read before the failure.
        const std::string q3 = folder.Write("locked.cfg", "seta server1 \"h:1\"\n");
        quillmere::testing::ExclusiveLock lock(q3);
        const Result result =
            RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") + " --q3 " +
                               ShellQuoted(q3) + " --merge " + ShellQuoted(torvix));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "quillmere-cli: " + q3 + ": I/O error 32.\nquillmere-cli: " + torvix +
                                  ": the run failed, nothing was merged.\n");
    }
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix), kTorvixBefore);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(torvix + ".bak")));

    EXPECT_EQ(RunCli(folder, "--dry-run").status, 2) << "--dry-run without --merge";
    EXPECT_EQ(RunCli(folder, "--merge --dry-run").status, 2) << "--merge without its file";
}

TEST(Cli, AMergeWithNothingToReadAndARunWithoutOptionsAreUsageErrors) {
    TempFolder folder;
    const std::string torvix = folder.Write("torvix.ini", kTorvixBefore);
    const Result merge = RunCli(folder, "--merge " + ShellQuoted(torvix));
    EXPECT_EQ(merge.status, 2);
    EXPECT_EQ(merge.err, "quillmere-cli: --merge needs the favourites to read: --all, or "
                         "--ut2004, --ut99 or --q3.\n");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix), kTorvixBefore);
    const Result bare = RunCli(folder, "");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_TRUE(bare.err.starts_with("Usage: quillmere-cli ")) << bare.err;
}

// The counts tell the entries already in the file from repeats within the games' own lists, and
// each entry left out is named.
TEST(Cli, AMergeCountsRepeatsApartAndNamesWhatItLeavesOut) {
    TempFolder folder;
    const std::string torvix = folder.Write("torvix.ini", kTorvixBefore);
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"10.0.0.5:778\"\n"
                                                  "seta server2 \"connect q3msk.ru:27977\"\n"
                                                  "seta server3 \"new.example.org:27960\"\n"
                                                  "seta server4 \"new.example.org:27960\"\n"
                                                  "seta server5 \"x\x1B[2J:1\"\n");
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\r\n");
    const Result result =
        RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") + " --q3 " +
                           ShellQuoted(q3) + " --merge " + ShellQuoted(torvix));
    EXPECT_EQ(result.status, 0);
    const std::string said = "quillmere-cli: " + torvix + ": ";
    EXPECT_EQ(result.err, said + "left out, not an address: connect q3msk.ru:27977,q3=1,,,,\n" +
                              said + "left out, not an address: x?[2J:1,q3=1,,,,\n" + said +
                              "2 entries added, 1 already in torvix.ini, 1 repeated in the games' "
                              "lists, 2 left out.\n");
}

#ifndef _WIN32
TEST(Cli, AWriteFailureSaysWhy) {
    TempFolder folder;
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"h:1\"\n");
    const Result result = RunCli(folder, "--q3 " + ShellQuoted(q3), ">/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillmere-cli: cannot write the entries to standard output: No space "
                          "left on device.\n");
}

TEST(Cli, AWriteFailureBeforeAReadFailureIsSaidFirst) {
    // The UT2004 entry cannot be written; then reading the "Q3 file" fails (reading a process's
    // memory at offset 0, where nothing is mapped, gives EIO).
    TempFolder folder;
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\n");
    const Result result =
        RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") + " --q3 /proc/self/mem",
               ">/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillmere-cli: cannot write the entries to standard output: No space "
                          "left on device.\nquillmere-cli: /proc/self/mem: I/O error 1117.\n");
}

TEST(Cli, ClosedStandardStreamsNeverBecomeTheGameFile) {
    // Left closed, descriptor 1 would be the next one opened: the Q3 file, read-only, and writing
    // the entry to it would fail.
    TempFolder folder;
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"h:1\"\n");
    const std::string run = ShellQuoted(QUILLMERE_CLI) + " --q3 " + ShellQuoted(q3);
    EXPECT_EQ(quillmere::testing::RunShellCommand(run + " >&- 2>/dev/null"), 0);
    EXPECT_EQ(quillmere::testing::RunShellCommand(run + " <&- >&- 2>&-"), 0);
    EXPECT_EQ(quillmere::testing::ReadWholeFile(q3), "seta server1 \"h:1\"\n");
}

TEST(Cli, RunningOutOfMemoryKeepsTheEntriesSoFarAndSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#else
    // A sparse file whose second setting runs on for 1 GiB, read with 256 MiB of address space.
    TempFolder folder;
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"h:1\"\nseta server2 \"");
    std::filesystem::resize_file(q3, std::uintmax_t{1} << 30);
    const std::string out = folder.Path() + "/stdout";
    const std::string err = folder.Path() + "/stderr";
    const int status = quillmere::testing::RunShellCommand(
        "ulimit -v 262144; exec " + ShellQuoted(QUILLMERE_CLI) + " --q3 " + ShellQuoted(q3) + " >" +
        ShellQuoted(out) + " 2>" + ShellQuoted(err));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(quillmere::testing::ReadWholeFile(out), "h:1,q3=1,,,,\n");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(err), "quillmere-cli: " + q3 + ": Out of memory.\n")
        << "names the file, as every other failure does";
#endif
}

TEST(Cli, OnATerminalControlBytesShowAsQuestionMarks) {
    TempFolder folder;
    // C0 controls and DEL; then C1 controls as raw bytes (0x9B is CSI to a terminal not in UTF-8)
    // and in UTF-8 (C2 9B is CSI, C2 85 NEL), among characters whose bytes merely look alike: a
    // no-break space (C2 A0), a Cyrillic El (D0 9B), a quotation mark (E2 80 9B), and a Latin-1
    // byte and a lone lead byte, which are no UTF-8 and no controls either.
    const std::string server2 = "b\x9B"
                                "2J\xC2\x9B"
                                "2J\xC2\x85\xC2\xA0\xD0\x9B\xE2\x80\x9B\xE9\xC2:2";
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"a\x1B[2J\x07\x7F\x01\xE9:1\"\n"
                                                  "seta server2 \"" +
                                                      server2 + "\"\n");
    EXPECT_EQ(RunCli(folder, "--q3 " + ShellQuoted(q3)).out,
              "a\x1B[2J\x07\x7F\x01\xE9:1,q3=1,,,,\n" + server2 + ",q3=1,,,,\n")
        << "raw bytes into a file";

    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string name = ::ptsname(terminal);
    // Raw mode, so that the bytes arrive as written, line feeds included.
    const int screen = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(screen, 0);
    termios mode{};
    ASSERT_EQ(::tcgetattr(screen, &mode), 0);
    ::cfmakeraw(&mode);
    ASSERT_EQ(::tcsetattr(screen, TCSANOW, &mode), 0);

    EXPECT_EQ(RunCli(folder, "--q3 " + ShellQuoted(q3), ">" + ShellQuoted(name)).status, 0);
    std::string shown;
    pollfd ready{terminal, POLLIN, 0};
    while (::poll(&ready, 1, 1000) > 0) {
        char buffer[256];
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0)
            break;
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(screen);
    ::close(terminal);
    EXPECT_EQ(shown, "a?[2J???\xE9:1,q3=1,,,,\n"
                     "b?2J?2J?\xC2\xA0\xD0\x9B\xE2\x80\x9B\xE9\xC2:2,q3=1,,,,\n");
}
#endif

} // namespace

#ifndef _WIN32
namespace {

// Sets an environment variable for the tool the test runs, and puts it back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A home folder with each game in its usual places: UT2004 natively and in Steam, UT99 in Steam,
// Q3 natively with a mod that keeps its own settings.
struct GameHome {
    TempFolder folder;
    std::string home = folder.MakeFolder("home");
    std::string steam = home + "/.local/share/Steam/steamapps/common";
    std::string ut2004Native =
        folder.Write("home/.ut2004/System/UT2004.ini",
                     "Favorites=(IP=\"10.0.0.1\",Port=7777,QueryPort=7778,ServerName=\"A\")\n");
    std::string ut2004Steam = folder.Write(
        "home/.local/share/Steam/steamapps/common/Unreal Tournament 2004/System/UT2004.ini",
        "Favorites=(IP=\"10.0.0.2\",Port=7777,QueryPort=7778,ServerName=\"B\")\n");
    std::string ut99 = folder.Write(
        "home/.local/share/Steam/steamapps/common/Unreal Tournament/System/UnrealTournament.ini",
        "[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=1\nFavorites[0]=S\\10.0.0."
        "3\\7778\\False\n");
    std::string q3 = folder.Write("home/.q3a/baseq3/q3config.cfg", "seta server1 \"10.0.0.4\"\n");
    std::string q3Mod = folder.Write("home/.q3a/cpma/q3config.cfg", "seta server1 \"10.0.0.5\"\n");
    // Torvix unpacked under Program Files in the default Wine prefix.
    std::string torvix =
        folder.Write("home/.wine/drive_c/Program Files/Torvix/torvix.ini", "[Address]\r\n");
    ScopedVariable homeVariable{"HOME", home};
    ScopedVariable prefixVariable{"WINEPREFIX", ""};
    ScopedVariable dataVariable{"XDG_DATA_HOME", ""};
    ScopedVariable configVariable{"XDG_CONFIG_HOME", ""};
};

TEST(Cli, FindListsTheFoundFilesInTheOrderARunReadsThem) {
    const GameHome machine;
    const Result result = RunCli(machine.folder, "--find");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "UT2004\t" + machine.ut2004Native + "\tnative port\n" + "UT2004\t" +
                              machine.ut2004Steam + "\tSteam library\n" + "UT99\t" + machine.ut99 +
                              "\tSteam library\n" + "Q3\t" + machine.q3 + "\tnative port\n" +
                              "Q3\t" + machine.q3Mod + "\tmod folder\n" + "torvix\t" +
                              machine.torvix + "\tProgram Files in Wine prefix " + machine.home +
                              "/.wine\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(RunCli(machine.folder, "--find --q3 x").status, 2);

    // A bound of the search that left something out is said on standard error.
    const std::string big =
        machine.folder.Write("home/.config/lutris/games/big.yml", std::string(65 << 10, '#'));
    const Result cut = RunCli(machine.folder, "--find");
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.out, result.out);
    EXPECT_EQ(cut.err, "quillmere-cli: " + big + ": larger than 64 KiB, not read.\n");
    EXPECT_EQ(RunCli(machine.folder, "--find --all").status, 2);
}

TEST(Cli, AllConvertsEveryFoundFileAndTheOptionsReplaceAGame) {
    const GameHome machine;
    Result result = RunCli(machine.folder, "--all");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "10.0.0.1:7778,u4=1,,,,\n10.0.0.2:7778,u4=1,,,,\n"
                          "10.0.0.3:7778,ut=1,,,,\n10.0.0.4,q3=1,,,,\n10.0.0.5,q3=1,,,,\n");
    EXPECT_EQ(result.err, "");

    // A named source replaces the game's found files; an empty one leaves the game out.
    const std::string other = machine.folder.Write(
        "other/UT2004.ini",
        "Favorites=(IP=\"10.0.0.9\",Port=7777,QueryPort=7778,ServerName=\"C\")\n");
    result = RunCli(machine.folder,
                    "--all --q3= --ut2004 " + ShellQuoted(machine.folder.Path() + "/other"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "10.0.0.9:7778,u4=1,,,,\n10.0.0.3:7778,ut=1,,,,\n");
}

// With --all a file that cannot be read is named and the others are read all the same (printed,
// or merged); the exit status says that one failed. A run of one named file still ends there.
TEST(Cli, AllGoesOnPastAFileItCannotRead) {
    const GameHome machine;
    const std::string torvix = machine.folder.Write("torvix.ini", "[Address]\r\n");
    quillmere::testing::ExclusiveLock first(machine.ut2004Native);
    quillmere::testing::ExclusiveLock mod(machine.q3Mod);
    const Result printed = RunCli(machine.folder, "--all");
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.out, "10.0.0.2:7778,u4=1,,,,\n10.0.0.3:7778,ut=1,,,,\n10.0.0.4,q3=1,,,,\n");
    EXPECT_EQ(printed.err, "quillmere-cli: " + machine.ut2004Native +
                               ": I/O error 32.\nquillmere-cli: " + machine.q3Mod +
                               ": I/O error 32.\n");

    const Result merged = RunCli(machine.folder, "--all --merge " + ShellQuoted(torvix));
    EXPECT_EQ(merged.status, 1);
    EXPECT_EQ(merged.out, "");
    EXPECT_EQ(quillmere::testing::ReadWholeFile(torvix),
              "[Address]\r\n10.0.0.2:7778,u4=1,,,,\r\n10.0.0.3:7778,ut=1,,,,\r\n");

    const Result single = RunCli(machine.folder, "--ut2004 " + ShellQuoted(machine.ut2004Native) +
                                                     " --q3 " + ShellQuoted(machine.q3));
    EXPECT_EQ(single.status, 1);
    EXPECT_EQ(single.out, "");
    EXPECT_EQ(single.err, "quillmere-cli: " + machine.ut2004Native + ": I/O error 32.\n");
}

} // namespace
#endif
