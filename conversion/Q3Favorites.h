#pragma once

#include "conversion/LineScanner.h"
#include "conversion/OutputList.h"

#include <string>

namespace quillmere::conversion {

// Appends one ",q3=1,,,," entry for each non-empty favourite server setting of the Q3 settings
// file (usually q3config.cfg): lines beginning with "seta server" but not "seta server_", whose
// quoted value is taken unchanged. A path that names no file adds nothing; a file that cannot be
// read throws EInOutError.
void AddQ3Favorites(const std::string& file, OutputList& list);

// The same for lines from a scanner, which is read to its end.
void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list);

} // namespace quillmere::conversion
