#pragma once

#include "conversion/LineScanner.h"
#include "conversion/OutputList.h"
#include "conversion/VectorWidth.h"

#include <string>

namespace quillmere::conversion {

// Appends one ",ut=1,,,," entry for each favourite of UnrealTournament.ini in the folder, in
// favourite number order: the keys Favorites[0] .. Favorites[FavoriteCount - 1] of
// [UBrowser.UBrowserFavoritesFact], each "Description\host\port\False" (or "\True").
// Only the favourites with a host and a port give entries. A file that cannot be read, wholly or
// in part, counts as absent: it adds no entry, and this source never ends a run (no EInOutError).
void AddUT99Favorites(const std::string& folder, OutputList& list);

// Where the game keeps UnrealTournament.ini in the folder (see GameFilePath); "" for an empty
// folder text.
std::string UT99FilePath(const std::string& folder);

// The same for the lines of an INI file from a scanner, read up to the end of the section. The
// entries are appended once that part has been read: when reading fails on the way, none is, and
// the EInOutError is passed on.
void AddUT99FavoritesFrom(LineScanner& scanner, OutputList& list);

// The same with the favourites' values looked at with the given width instead of the chosen one
// (see ChosenVectorWidth): with SSE2 at every width but the portable one, which uses plain
// registers. For tests and fuzzers, which hold the widths against each other.
void AddUT99FavoritesAtWidth(LineScanner& scanner, OutputList& list, VectorWidth width);

inline constexpr std::string_view kUT99FavoritesSection = "UBrowser.UBrowserFavoritesFact";

} // namespace quillmere::conversion
