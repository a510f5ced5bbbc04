/*
 * Lists the files a search found as tab-separated lines and converts them one after another.
 * RunsOfAll turns found and named paths into runs of a single source each; ConvertRuns passes
 * these to ConvertFavorites in order, all writing to one output through a wrapper that ignores
 * Clear().
 */
#include "cli/GameSearch.h"

#include "cli/TerminalText.h"
#include "conversion/ConvertFavorites.h"

namespace quillmere::cli {

namespace {

std::string Shown(const std::string& text, bool terminal) {
    return terminal ? ForTerminal(text) : text;
}

// The output of several runs: each run's Clear() would take back the runs before it.
class KeepingEarlierRuns final : public conversion::OutputList {
  public:
    explicit KeepingEarlierRuns(conversion::OutputList& output) : output_(output) {}
    void Clear() override {}
    void Add(std::string_view entry) override { output_.Add(entry); }
    // Forwarded as a block, so the output's own handling of many entries at once is used.
    void AddEntries(std::string_view entries) override { output_.AddEntries(entries); }

  private:
    conversion::OutputList& output_;
};

} // namespace

std::string FoundFilesText(const std::vector<discovery::FoundFile>& found, bool terminal) {
    std::string text;
    for (const discovery::FoundFile& file : found) {
        text += discovery::GameName(file.game);
        text += '\t' + Shown(file.path, terminal) + '\t' +
                Shown(discovery::WhereText(file), terminal) + '\n';
    }
    return text;
}

std::string FoundTorvixText(const std::vector<discovery::FoundTorvixIni>& found, bool terminal) {
    std::string text;
    for (const discovery::FoundTorvixIni& file : found)
        text += "torvix\t" + Shown(file.path, terminal) + '\t' +
                Shown(discovery::WhereText(file), terminal) + '\n';
    return text;
}

// Runs come in the order UT2004, UT99, Q3, whatever the order in found. A path in given replaces
// all files found for its game: with two UT2004 files found and Q3 named, the result is two UT2004
// runs and then the named Q3 one.
std::vector<Sources> RunsOfAll(const std::vector<discovery::FoundFile>& found,
                               const std::array<std::optional<std::string>, 3>& given) {
    std::vector<Sources> runs;
    for (const discovery::Game game :
         {discovery::Game::kUT2004, discovery::Game::kUT99, discovery::Game::kQ3}) {
        std::vector<std::string> paths;
        // The game's enum value is the index, so given must be laid out in the enum's numbering.
        if (const auto& named = given[static_cast<std::size_t>(game)]) {
            // A path given as empty leaves the game out altogether, its found files included.
            if (!named->empty())
                paths.push_back(*named);
        } else {
            for (const discovery::FoundFile& file : found)
                if (file.game == game)
                    paths.push_back(file.path);
        }
        for (std::string& path : paths) {
            // Just one member is filled; a game with several files therefore gets several runs.
            Sources run;
            (game == discovery::Game::kUT2004 ? run.ut2004
             : game == discovery::Game::kUT99 ? run.ut99
                                              : run.q3) = std::move(path);
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

// Returns how many runs failed, which can be above zero only with keepGoing; onFailure hears of
// each failure before the next run starts.
std::size_t ConvertRuns(const std::vector<Sources>& runs, conversion::OutputList& output,
                        bool keepGoing,
                        const std::function<void(const std::exception&)>& onFailure) {
    KeepingEarlierRuns kept(output);
    std::size_t failed = 0;
    for (const Sources& run : runs) {
        try {
            conversion::ConvertFavorites(run.ut2004, run.ut99, run.q3, kept);
        } catch (const std::exception& failure) {
            // Rethrowing skips the remaining runs. Either way, entries a run added before failing
            // have already reached output and stay there.
            if (!keepGoing)
                throw;
            ++failed;
            onFailure(failure);
        }
    }
    return failed;
}

} // namespace quillmere::cli
