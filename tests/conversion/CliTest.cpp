// Runs the command-line tool as a user would and checks what it prints and how it exits.

#include "tests/conversion/Shell.h"
#include "tests/conversion/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using quillmere::testing::ShellQuoted;
using quillmere::testing::TempFolder;

// What one run of the tool left behind. The two streams are kept apart, so a test can tell the
// entries it printed from its error text.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Sends both streams to files in scratch and reads them back once the command has returned. The
// arguments go into the command line as they stand, so a caller must quote each path with
// ShellQuoted. A later run in the same folder overwrites the two files, so every Result holds its
// own copy of the text.
Result RunCli(const TempFolder& scratch, const std::string& arguments) {
    const std::string out = scratch.Path() + "/stdout";
    const std::string err = scratch.Path() + "/stderr";
    const std::string command = ShellQuoted(QUILLMERE_CLI) + " " + arguments + " >" +
                                ShellQuoted(out) + " 2>" + ShellQuoted(err) + " <" +
                                quillmere::testing::kShellNullDevice;
    const int status = quillmere::testing::RunShellCommand(command);
    return {status, quillmere::testing::ReadWholeFile(out), quillmere::testing::ReadWholeFile(err)};
}

TEST(Cli, PrintsEveryEntryAsRawBytes) {
    TempFolder folder;
    // Neither A0 here nor E9 below is valid UTF-8 by itself, so a conversion of the text on its
    // way out would show.
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"\xA0\")\n");
    folder.Write("q3.cfg", "seta server1 \"h\xE9:1\"\n");
    const Result result = RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") +
                                             " --q3 " + ShellQuoted(folder.Path() + "/q3.cfg"));
    EXPECT_EQ(result.status, 0);
    // The UT2004 entry takes its port from QueryPort, 778, not from Port, 777, and leaves the
    // server name out. E9 comes through as the single byte it was.
    EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\nh\xE9:1,q3=1,,,,\n");
    EXPECT_EQ(result.err, "");
}

TEST(Cli, AReadingFailureKeepsTheEntriesSoFarAndExitsWith1) {
    TempFolder folder;
    folder.Write("ut/UT2004.ini",
                 "Favorites=(IP=\"10.0.0.5\",Port=777,QueryPort=778,ServerName=\"A\")\n");
    const std::string q3 = folder.Write("q3.cfg", "seta server1 \"h:1\"\n");
    // Taken after the file is written and held until the test ends, so it spans the whole run. The
    // UT2004 file stays readable and gives its entry before the failure.
    quillmere::testing::ExclusiveLock lock(q3);
    const Result result = RunCli(folder, "--ut2004 " + ShellQuoted(folder.Path() + "/ut") +
                                             " --q3 " + ShellQuoted(q3));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "10.0.0.5:778,u4=1,,,,\n");
    EXPECT_EQ(result.err, "quillmere-cli: I/O error 32.\n");
}

TEST(Cli, NothingToReadIsNoError) {
    TempFolder folder;
    const Result result = RunCli(folder, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
}

TEST(Cli, AUsageErrorExitsWith2) {
    TempFolder folder;
    const Result unknown = RunCli(folder, "--bogus");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--bogus"), std::string::npos);
    EXPECT_EQ(RunCli(folder, "--ut2004").status, 2) << "an option without its value";
    EXPECT_EQ(RunCli(folder, "stray").status, 2);

    const Result help = RunCli(folder, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--ut99"), std::string::npos);
    const Result version = RunCli(folder, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quillmere-cli " QUILLMERE_VERSION "\n");
}

} // namespace
