/*
 * Settles for each named source which path is read, and collects what the user is told about it.
 * One loop body serves the three games, writing through the pointers in the tuples, whose order is
 * that of the notes.
 */
#include "cli/NamedSources.h"

#include "cli/MissingInputNotes.h"
#include "discovery/VirtualStore.h"

#include <tuple>

namespace quillmere::cli {

NamedSources ReadNamedSources(const Sources& named) {
    using discovery::Game;
    NamedSources sources;
    for (const auto& [game, path, read] :
         {std::tuple{Game::kUT2004, &named.ut2004, &sources.read.ut2004},
          std::tuple{Game::kUT99, &named.ut99, &sources.read.ut99},
          std::tuple{Game::kQ3, &named.q3, &sources.read.q3}}) {
        const auto twin = discovery::StoreTwinOf(game, *path);
        *read = discovery::PathToRead(*path, twin);
        // The other two paths are left empty, which gives no note, so the result concerns this
        // game alone.
        std::vector<std::string> notes =
            MissingInputNotes(game == Game::kUT2004 ? *read : "", game == Game::kUT99 ? *read : "",
                              game == Game::kQ3 ? *read : "");
        // A reason for giving nothing outranks the word about the twin.
        if (notes.empty() && twin)
            notes.push_back(
                *path + ": " +
                (twin->read ? "the game keeps its settings in " + twin->path + ": read from there."
                            : "an older copy of the settings is in " + twin->path + ": not read."));
        sources.notes.insert(sources.notes.end(), notes.begin(), notes.end());
    }
    return sources;
}

} // namespace quillmere::cli
