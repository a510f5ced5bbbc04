#pragma once

#include "conversion/IniSection.h"
#include "conversion/OutputList.h"

#include <string>

namespace quillmere::conversion {

// Appends one ",ut=1,,,," entry for each favourite of UnrealTournament.ini in the folder, in
// favourite number order: the keys Favorites[0] .. Favorites[FavoriteCount - 1] of
// [UBrowser.UBrowserFavoritesFact], each "Description\host\port\False" (or "\True").
// Only the favourites with a host and a port give entries. Never throws: a file that cannot be
// read adds nothing.
void AddUT99Favorites(const std::string& folder, OutputList& list);

// Where the game keeps UnrealTournament.ini in the folder (see GameFilePath); "" for an empty
// folder text.
std::string UT99FilePath(const std::string& folder);

// The same for the lines of an INI file from a scanner.
void AddUT99FavoritesFrom(LineScanner& scanner, OutputList& list);

inline constexpr std::string_view kUT99FavoritesSection = "UBrowser.UBrowserFavoritesFact";

} // namespace quillmere::conversion
