// quillmere-cli: the favourites conversion for scripts and terminals. Prints one address entry a
// line, exactly as the window lists them.

#include "cli/StreamOutputList.h"
#include "conversion/ConvertFavorites.h"
#include "conversion/EInOutError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

int Run(int argc, char** argv) {
    using namespace quillmere;

    CLI::App app{"Lists the favourite servers of UT2004, UT99 and Q3 as address entries for the "
                 "[Address] section of torvix.ini.",
                 "quillmere-cli"};
    std::string ut2004Folder;
    std::string ut99Folder;
    std::string q3File;
    app.add_option("--ut2004", ut2004Folder, "Folder that holds UT2004.ini");
    app.add_option("--ut99", ut99Folder, "Folder that holds UnrealTournament.ini");
    app.add_option("--q3", q3File, "The Q3 settings file (usually q3config.cfg)");
    app.set_version_flag("--version", std::string("quillmere-cli ") + QUILLMERE_VERSION);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    cli::StreamOutputList output(stdout);
    try {
        conversion::ConvertFavorites(ut2004Folder, ut99Folder, q3File, output);
    } catch (const conversion::EInOutError& e) {
        output.Flush();
        std::cerr << "quillmere-cli: " << conversion::ErrorBoxText(e.what()) << '\n';
        return 1;
    }
    if (!output.Flush()) {
        std::cerr << "quillmere-cli: cannot write the entries to standard output\n";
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
    return Run(argc, argv);
}
#endif
