#pragma once

#include "cli/GameSearch.h"

#include <string>
#include <vector>

namespace quillmere::cli {

// The sources named on the command line as a run reads them, and what is said of them first.
struct NamedSources {
    Sources read;
    std::vector<std::string> notes;
};

// Each source as named, or, for a path under Program Files whose copy Windows keeps in the
// user's VirtualStore is newer (discovery::StoreTwinOf), that copy. The notes, at most one a
// source, in the order UT2004, UT99, Q3, each the path as named, ": " and what it says: where the
// game keeps its settings when the copy is read ("the game keeps its settings in <copy>: read
// from there."), that an older copy was left unread ("an older copy of the settings is in
// <copy>: not read."), or why the source gives nothing (MissingInputNotes).
NamedSources ReadNamedSources(const Sources& named);

} // namespace quillmere::cli
