// quillmere-cli: the favourites conversion for scripts and terminals. Prints one address entry a
// line, exactly as the window lists them.

#include "cli/GameSearch.h"
#include "cli/StreamOutputList.h"
#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"
#include "conversion/FileSystem.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "discovery/GameFinder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using namespace quillmere;

constexpr std::string_view kProgram = "quillmere-cli: ";
constexpr std::array<std::string_view, 3> kValueOptions = {"--ut2004", "--ut99", "--q3"};
constexpr std::array<std::string_view, 5> kOtherOptions = {"--help", "-h", "--version", "--find",
                                                           "--all"};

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

// "--q3=" is the empty value, as "--q3 ''" is; the parser would take it for a missing one.
std::vector<std::string> WithEmptyValuesSpelledOut(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = argc - 1; i >= 1; --i) { // the parser takes the arguments in reverse order
        const std::string_view argument = argv[i];
        bool split = false;
        for (const std::string_view option : kValueOptions) {
            if (argument.size() == option.size() + 1 && argument.starts_with(option) &&
                argument.back() == '=') {
                arguments.emplace_back("");
                arguments.emplace_back(option);
                split = true;
            }
        }
        if (!split)
            arguments.emplace_back(argument);
    }
    return arguments;
}

// A value that is the name of an option means the value before it was left out: "--ut2004 --q3".
std::string NotAnOptionName(const std::string& value) {
    const bool isOption =
        std::find(kValueOptions.begin(), kValueOptions.end(), value) != kValueOptions.end() ||
        std::find(kOtherOptions.begin(), kOtherOptions.end(), value) != kOtherOptions.end();
    return isOption ? "the value is missing (" + value + " is an option)" : std::string();
}

// The conversion keeps paths as UTF-8 on Windows and as the file system's bytes elsewhere.
std::filesystem::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return std::filesystem::path(path);
#endif
}

void Note(const std::string& path, std::string_view what) {
    std::cerr << kProgram << path << ": " << what << '\n';
}

// A word where the user would otherwise wonder why a source gave nothing: a folder or file named
// on the command line that is not there, or a folder without the game's file. The run goes on.
void NoteMissingInputs(const std::string& ut2004Folder, const std::string& ut99Folder,
                       const std::string& q3File) {
    namespace fs = std::filesystem;
    const auto noteFolder = [](const std::string& folder, const std::string& gameFile,
                               std::string_view fileName) {
        if (folder.empty() || conversion::IsExistingFile(gameFile))
            return;
        std::error_code error;
        const fs::file_status status = fs::status(FileSystemPath(folder), error);
        if (!fs::exists(status))
            Note(folder, "no such folder.");
        else if (!fs::is_directory(status))
            Note(folder, "not a folder.");
        else
            Note(folder, "no " + std::string(fileName) + " in this folder.");
    };
    noteFolder(ut2004Folder, conversion::UT2004FilePath(ut2004Folder), "UT2004.ini");
    noteFolder(ut99Folder, conversion::UT99FilePath(ut99Folder), "UnrealTournament.ini");
    if (!q3File.empty() && !conversion::IsExistingFile(q3File)) {
        std::error_code error;
        Note(q3File, fs::exists(fs::status(FileSystemPath(q3File), error)) ? "not a file."
                                                                           : "no such file.");
    }
}

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(fileno(stream)) != 0;
#endif
}

int Run(int argc, char** argv) {
    CLI::App app{"Lists the favourite servers of UT2004, UT99 and Q3 as address entries for the "
                 "[Address] section of torvix.ini.",
                 "quillmere-cli"};
    std::string ut2004Folder;
    std::string ut99Folder;
    std::string q3File;
    CLI::Option* ut2004 = app.add_option("--ut2004", ut2004Folder, "Folder that holds UT2004.ini")
                              ->check(NotAnOptionName);
    CLI::Option* ut99 =
        app.add_option("--ut99", ut99Folder, "Folder that holds UnrealTournament.ini")
            ->check(NotAnOptionName);
    CLI::Option* q3 = app.add_option("--q3", q3File, "The Q3 settings file (usually q3config.cfg)")
                          ->check(NotAnOptionName);
    bool find = false;
    bool all = false;
    CLI::Option* findFlag = app.add_flag(
        "--find", find,
        "List the games' settings files found on this machine, one a line: game, path and where "
        "it was found, tab-separated, in the order --all reads them");
    app.add_flag("--all", all,
                 "Convert every settings file found: the UT2004 files first, then UT99's, then "
                 "Q3's; --ut2004, --ut99 or --q3 replaces what was found for that game")
        ->excludes(findFlag);
    findFlag->excludes(ut2004)->excludes(ut99)->excludes(q3);
    app.set_version_flag("--version", std::string("quillmere-cli ") + QUILLMERE_VERSION);

    try {
        std::vector<std::string> arguments = WithEmptyValuesSpelledOut(argc, argv);
        app.parse(arguments);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    if (find) {
        const std::string text =
            cli::FoundFilesText(discovery::FindGameFiles(), IsTerminal(stdout));
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0) {
            std::cerr << kProgram << "cannot write the list to standard output: "
                      << conversion::ErrorBoxText(std::strerror(errno)) << '\n';
            return 1;
        }
        return 0;
    }

    NoteMissingInputs(ut2004Folder, ut99Folder, q3File);

    std::vector<cli::Sources> runs{{ut2004Folder, ut99Folder, q3File}};
    if (all) {
        const auto given = [](const CLI::Option* option, const std::string& value) {
            return option->count() > 0 ? std::optional<std::string>(value) : std::nullopt;
        };
        runs = cli::RunsOfAll(
            discovery::FindGameFiles(),
            {given(ut2004, ut2004Folder), given(ut99, ut99Folder), given(q3, q3File)});
    }

    cli::StreamOutputList output(stdout, IsTerminal(stdout) ? cli::ControlBytes::kAsQuestionMarks
                                                            : cli::ControlBytes::kRaw);
    try {
        for (const cli::Sources& run : runs)
            conversion::ConvertFavorites(run.ut2004, run.ut99, run.q3, output);
    } catch (const std::exception& failure) {
        // The entries so far are printed, then why the run ended, and with which file.
        output.Flush();
        const auto* ioError = dynamic_cast<const conversion::EInOutError*>(&failure);
        std::cerr << kProgram;
        if (ioError && !ioError->Path().empty())
            std::cerr << ioError->Path() << ": ";
        std::cerr << conversion::ErrorBoxText(conversion::FailureMessage(failure)) << '\n';
        return 1;
    }
    if (!output.Flush()) {
        std::cerr << kProgram << "cannot write the entries to standard output: "
                  << conversion::ErrorBoxText(std::strerror(output.Error())) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

#ifdef _WIN32
namespace {

std::string Utf8(const wchar_t* wide) {
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), count, nullptr, nullptr);
    utf8.pop_back(); // the terminating NUL
    return utf8;
}

} // namespace

// The arguments in UTF-16, as the system keeps them: the ANSI ones would turn a folder named
// outside the code page ("Игры" on a Western system) into "????". The conversion takes them as
// UTF-8.
int wmain(int argc, wchar_t** wargv) {
    // Raw bytes on every platform, the same as on POSIX: no LF to CR LF translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8(wargv[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return Run(argc, argv.data());
}
#else
int main(int argc, char** argv) {
    if (!OpenClosedStandardStreams())
        return 1;
    return Run(argc, argv);
}
#endif
