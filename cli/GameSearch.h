#pragma once

#include "conversion/OutputList.h"
#include "discovery/FoundFile.h"
#include "discovery/TorvixIniFinder.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::cli {

// The --find listing: one line per found file, "game<TAB>path<TAB>where found", in the order
// --all reads them. On a terminal, control characters in a path show as "?" (ForTerminal).
std::string FoundFilesText(const std::vector<discovery::FoundFile>& found, bool terminal);
// The torvix.ini files found, as lines of the same listing after the games':
// "torvix<TAB>path<TAB>where found".
std::string FoundTorvixText(const std::vector<discovery::FoundTorvixIni>& found, bool terminal);

// The three sources of one conversion run: the UT2004 folder (or file), the UT99 folder (or
// file) and the Q3 file; each may be empty.
struct Sources {
    std::string ut2004;
    std::string ut99;
    std::string q3;
    bool operator==(const Sources&) const = default;
};

// The runs of --all: one per file, the UT2004 files first, then UT99's, then Q3's, each as a
// run would read it. A game whose source was named on the command line (given[game], even as an
// empty text) reads that instead of what was found.
std::vector<Sources> RunsOfAll(const std::vector<discovery::FoundFile>& found,
                               const std::array<std::optional<std::string>, 3>& given);

// Converts the runs in turn into output, which keeps the entries of every run (the Clear() each run
// begins with does not reach it). Without keepGoing the first failure is thrown on, as a single
// run's is, and the runs after it are not read. With keepGoing (--all), each failure goes to
// onFailure and the next run starts; the entries the failing run read before its failure stay.
// Returns how many runs failed.
std::size_t ConvertRuns(const std::vector<Sources>& runs, conversion::OutputList& output,
                        bool keepGoing,
                        const std::function<void(const std::exception&)>& onFailure);

} // namespace quillmere::cli
