/*
 * Gathers the settings files of a search and drops those missing or already listed. GameFolder and
 * UnrealSystem work out the paths and hand them to File, which alone adds to the list, stamped
 * with the prefix last set by Within. Limits that cut something leave a note, and the two Take
 * methods move the results out at the end.
 */
#include "discovery/FoundFileCollector.h"

#include "conversion/FileSystem.h"
#include "conversion/FolderListing.h"
#include "conversion/GameFileNames.h"
#include "conversion/TextScanning.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <algorithm>

namespace quillmere::discovery {

using conversion::JoinPath;

void FoundFileCollector::Within(Prefix kind, std::string prefix) {
    kind_ = kind;
    prefix_ = std::move(prefix);
}

// The first find of a file wins and keeps its place and prefix, so the order in which a caller
// searches decides what is reported.
void FoundFileCollector::File(Game game, const std::string& path, Place place) {
    if (!conversion::IsExistingFile(path))
        return;
    const auto identity = platform::Identity(path);
    if (!identity || seen_.contains(*identity))
        return;
    // Tested after the duplicate check, so a full list is noted only when a 257th distinct file
    // turns up.
    if (files_.size() >= kMaxFoundFiles) {
        Note("only the first " + std::to_string(kMaxFoundFiles) + " files found are listed.");
        return;
    }
    seen_.insert(*identity);
    files_.push_back({game, path, place, kind_, prefix_});
}

void FoundFileCollector::UnrealSystem(Game game, const std::string& system, Place place) {
    File(game,
         game == Game::kUT2004 ? conversion::UT2004FilePath(system)
                               : conversion::UT99FilePath(system),
         place);
}

// The Unreal games keep one file under System. For Quake III, a folder without baseq3 is not
// searched for mods either.
void FoundFileCollector::GameFolder(Game game, const std::string& folder, Place place) {
    if (game != Game::kQ3) {
        UnrealSystem(game, JoinPath(folder, "System"), place);
        return;
    }
    const std::string base = JoinPath(folder, "baseq3");
    if (!platform::IsFolder(base))
        return;
    const auto settingsIn = [](const std::string& gameFolder) {
        return conversion::platform::FindInFolder(gameFolder, conversion::kQ3FileName,
                                                  conversion::kQ3FileName);
    };
    File(game, settingsIn(base), place);

    // The base folder is left out in any letter case, as its file was handled above.
    const conversion::FolderListing listing = conversion::ListFolder(
        folder, conversion::EntryKind::kFolder, kMaxModFoldersLooked,
        [](std::string_view name) { return !conversion::EqualsIgnoringAsciiCase(name, "baseq3"); });
    if (listing.cut)
        Note(folder + ": only the first " + std::to_string(kMaxModFoldersLooked) +
             " of its folders, in name order, were looked in for Quake III mods.");
    std::size_t mods = 0;
    for (const std::string& mod : listing.names) {
        const std::string settings = settingsIn(JoinPath(folder, mod));
        if (!conversion::IsExistingFile(settings))
            continue;
        // Counts mods that have a settings file, even one File then drops as a duplicate. The 65th
        // leaves the note and ends the loop.
        if (++mods > kMaxMods) {
            Note(folder + ": only the first " + std::to_string(kMaxMods) +
                 " Quake III mods, in name order, are listed.");
            break;
        }
        File(game, settings, Place::kModFolder);
    }
}

// Each text is kept once, as File repeats the same note for every file past the limit.
void FoundFileCollector::Note(std::string text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end())
        notes_.push_back(std::move(text));
}

// The sort follows the order of the Game enumerators and must be stable to keep each game's files
// in the order found. The list is moved out, so take it once, after the search.
std::vector<FoundFile> FoundFileCollector::TakeFiles() {
    std::stable_sort(files_.begin(), files_.end(),
                     [](const FoundFile& a, const FoundFile& b) { return a.game < b.game; });
    return std::move(files_);
}

std::vector<std::string> FoundFileCollector::TakeNotes() {
    return std::move(notes_);
}

} // namespace quillmere::discovery
