#pragma once

#include "conversion/LineScanner.h"
#include "conversion/OutputList.h"

#include <string>

namespace quillmere::conversion {

// Appends one ",u4=1,,,," entry for each favourite line of UT2004.ini in the folder, in file
// order, whatever section it stands in: a line beginning with "Favorites" whose host stands
// between IP=" and ",Port and whose query port stands between QueryPort= and ,ServerName.
// A folder without the file adds nothing; a file that cannot be read throws EInOutError.
void AddUT2004Favorites(const std::string& folder, OutputList& list);

// Where the game keeps UT2004.ini in the folder (see GameFilePath); "" for an empty folder text.
std::string UT2004FilePath(const std::string& folder);

// The same for lines from a scanner, which is read to its end.
void AddUT2004FavoritesFrom(LineScanner& scanner, OutputList& list);

} // namespace quillmere::conversion
