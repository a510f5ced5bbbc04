// quillmere-cli: the favourites conversion for scripts and terminals. Prints one address entry a
// line, exactly as the window lists them.

#include "cli/ArgumentFixUps.h"
#include "cli/GameSearch.h"
#include "cli/HelpFormatter.h"
#include "cli/MergeCommand.h"
#include "cli/NamedSources.h"
#include "cli/StreamOutputList.h"
#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"
#include "conversion/FileRewrite.h"
#include "conversion/GameFileNames.h"
#include "discovery/GameFinder.h"
#include "discovery/TorvixIniFinder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "cli/WindowsConsole.h"
#include "conversion/platform/win32/WideText.h"

#include <fcntl.h>
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using namespace quillmere;

constexpr std::string_view kProgram = "quillmere-cli: ";

#ifndef _WIN32
// Standard input, output and error that the caller left closed are taken by /dev/null, before
// anything else is opened: otherwise the first game file opened would become descriptor 1 or 2,
// and the entries or the messages would be written to it. False when that cannot be done.
bool OpenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd) // the lowest free descriptor, which is fd, unless /dev/null is missing
            return false;
    }
    return true;
}
#endif

// Why the run ended, and with which file. A file that became a folder or a FIFO after it was found
// is said to be one, rather than by the code its open gave.
void ReportFailure(const std::exception& failure) {
    const std::string path = conversion::FailurePath(failure);
    const std::string instead = path.empty() ? "" : conversion::WhatIsThereInstead(path);
    std::cerr << kProgram << (path.empty() ? "" : path + ": ")
              << conversion::WithClosingFullStop(
                     instead.empty() ? conversion::FailureMessage(failure) : instead)
              << '\n';
}

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(fileno(stream)) != 0;
#endif
}

int Run(int argc, char** argv) {
    CLI::App app{"Lists the favourite servers of UT2004, UT99 and Q3 as torvix.ini entries.",
                 "quillmere-cli"};
    // --help fits a Windows console of 80 columns and 30 rows, its prompt below it included.
    app.formatter(std::make_shared<cli::HelpFormatter>());
    app.set_help_flag("-h,--help", "Prints this help and exits");
    app.footer("Examples:\n"
               "  quillmere-cli --find\n"
               "  quillmere-cli --all\n"
               "  quillmere-cli --all --merge torvix.ini --dry-run");
    std::string ut2004Folder;
    std::string ut99Folder;
    std::string q3File;
    CLI::Option* ut2004 =
        app.add_option("--ut2004", ut2004Folder,
                       "The folder that holds " + std::string(conversion::kUT2004FileName) +
                           ", or that file")
            ->type_name("FOLDER")
            ->check(cli::NotAnOptionName);
    CLI::Option* ut99 =
        app.add_option("--ut99", ut99Folder,
                       "The folder that holds " + std::string(conversion::kUT99FileName) +
                           ", or that file")
            ->type_name("FOLDER")
            ->check(cli::NotAnOptionName);
    CLI::Option* q3 = app.add_option("--q3", q3File,
                                     "The Q3 settings file (usually " +
                                         std::string(conversion::kQ3FileName) + ")")
                          ->type_name("FILE")
                          ->check(cli::NotAnOptionName);
    bool find = false;
    bool all = false;
    CLI::Option* findFlag = app.add_flag(
        "--find", find, "Lists the games' files found on this machine: game, path, where found");
    CLI::Option* allFlag =
        app.add_flag("--all", all,
                     "Converts every file --find lists; --ut2004, --ut99, --q3 override a game")
            ->excludes(findFlag);
    std::string torvixFile;
    bool dryRun = false;
    CLI::Option* merge =
        app.add_option("--merge", torvixFile,
                       "Adds the new entries to this torvix.ini (close Torvix first; keeps a .bak)")
            ->type_name("TORVIX.INI")
            ->check(cli::NotAnOptionName);
    app.add_flag("--dry-run", dryRun,
                 "With --merge: prints the lines it would add and writes nothing")
        ->needs(merge);
    findFlag->excludes(ut2004)->excludes(ut99)->excludes(q3)->excludes(merge);
    (void)allFlag;
    app.set_version_flag("--version", std::string("quillmere-cli ") + QUILLMERE_VERSION,
                         "Prints the version and exits");

    if (argc <= 1) {
        std::cerr << "Usage: quillmere-cli [--ut2004 FOLDER] [--ut99 FOLDER] [--q3 FILE] [--all]\n"
                     "                     [--merge torvix.ini [--dry-run]] | --find\n"
                     "Run quillmere-cli --help for more.\n";
        return 2;
    }
    try {
        std::vector<std::string> arguments = cli::WithEmptyValuesSpelledOut(
            std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
        app.parse(arguments);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    if (merge->count() > 0 && !all && ut2004->count() == 0 && ut99->count() == 0 &&
        q3->count() == 0) {
        std::cerr << kProgram
                  << "--merge needs the favourites to read: --all, or --ut2004, "
                     "--ut99 or --q3.\n";
        return 2;
    }

    if (find) {
        std::vector<std::string> cuts;
        const bool terminal = IsTerminal(stdout);
        const std::string text = cli::FoundFilesText(discovery::FindGameFiles(&cuts), terminal) +
                                 cli::FoundTorvixText(discovery::FindTorvixIniFiles(), terminal);
        // What a bound of the search left out, so that a short list is not taken for all there is.
        for (const std::string& cut : cuts)
            std::cerr << kProgram << cut << '\n';
#ifdef _WIN32
        // The paths are UTF-8: a console shows them as written only in UTF-16.
        const bool written = cli::IsConsole(stdout)
                                 ? cli::WriteToConsole(stdout, text)
                                 : std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
#else
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
#endif
        if (!written || std::fflush(stdout) != 0) {
            std::cerr << kProgram << "cannot write the list to standard output: "
                      << conversion::WithClosingFullStop(std::strerror(errno)) << '\n';
            return 1;
        }
        return 0;
    }

    const cli::NamedSources named = cli::ReadNamedSources({ut2004Folder, ut99Folder, q3File});
    for (const std::string& note : named.notes)
        std::cerr << kProgram << note << '\n';

    // One run of the sources named, or with --all one run per file found.
    std::vector<cli::Sources> runs{named.read};
    if (all) {
        const auto given = [](const CLI::Option* option, const std::string& value) {
            return option->count() > 0 ? std::optional<std::string>(value) : std::nullopt;
        };
        runs = cli::RunsOfAll(discovery::FindGameFiles(),
                              {given(ut2004, named.read.ut2004), given(ut99, named.read.ut99),
                               given(q3, named.read.q3)});
    }

    cli::StreamOutputList output(stdout, IsTerminal(stdout) ? cli::ControlBytes::kAsQuestionMarks
                                                            : cli::ControlBytes::kRaw);
    if (merge->count() > 0) {
        conversion::StringOutputList entries;
        std::size_t failed = 0;
        try {
            failed = cli::ConvertRuns(runs, entries, all, ReportFailure);
        } catch (const std::exception& failure) {
            ReportFailure(failure);
            std::cerr << kProgram << torvixFile << ": the run failed, nothing was merged.\n";
            return 1;
        }
        const int status = cli::MergeIntoTorvixFile(torvixFile, entries.Entries(), dryRun, output);
        return failed > 0 ? 1 : status;
    }

    bool writeFailureNoted = false;
    const auto noteWriteFailure = [&output, &writeFailureNoted] {
        if (writeFailureNoted)
            return;
        writeFailureNoted = true;
        std::cerr << kProgram << "cannot write the entries to standard output: "
                  << conversion::WithClosingFullStop(std::strerror(output.Error())) << '\n';
    };
    std::size_t failed = 0;
    try {
        // With --all, a file that cannot be read is named and the others are read all the same.
        failed = cli::ConvertRuns(runs, output, all, [&](const std::exception& failure) {
            if (!output.Flush())
                noteWriteFailure();
            ReportFailure(failure);
        });
    } catch (const std::exception& failure) {
        // The entries so far are printed, then why the run ended, and with which file. When
        // writing the entries failed, that came first, and is said first.
        if (!output.Flush())
            noteWriteFailure();
        ReportFailure(failure);
        return 1;
    }
    if (!output.Flush()) {
        noteWriteFailure();
        return 1;
    }
    return failed > 0 ? 1 : 0;
}

// Run, with nothing left to escape the program: what no step of it catches (memory running out,
// a failure while the options are set up or while the machine is searched) is reported as a
// failed run, exit status 1, rather than ending in std::terminate.
int RunToTheEnd(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        ReportFailure(failure);
        return 1;
    }
}

} // namespace

#ifdef _WIN32
// The arguments in UTF-16, as the system keeps them: the ANSI ones would turn a folder named
// outside the code page ("Игры" on a Western system) into "????". The conversion takes them as
// UTF-8.
int wmain(int argc, wchar_t** wargv) {
    // Raw bytes on every platform, the same as on POSIX: no LF to CR LF translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Messages name paths in any script: to a console they go in UTF-16.
    quillmere::cli::WriteStandardStreamsToConsoles();
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(quillmere::conversion::Utf8(wargv[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return RunToTheEnd(argc, argv.data());
}
#else
int main(int argc, char** argv) {
    if (!OpenClosedStandardStreams())
        return 1;
    return RunToTheEnd(argc, argv);
}
#endif
