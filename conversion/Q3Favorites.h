#pragma once

#include "conversion/LineScanner.h"
#include "conversion/OutputList.h"
#include "conversion/VectorWidth.h"

#include <string>

namespace quillmere::conversion {

// Appends one ",q3=1,,,," entry for each non-empty favourite server setting of the Q3 settings
// file (usually q3config.cfg): lines beginning with "seta server" but not "seta server_", whose
// quoted value is taken unchanged. A path that names no file adds nothing; a file that cannot be
// read throws EInOutError.
void AddQ3Favorites(const std::string& file, OutputList& list);

// The same for lines from a scanner, which is read to its end.
void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list);

// The same with the quotes searched for at the given width instead of the chosen one (see
// ChosenVectorWidth), so that tests and fuzzers can hold the widths against each other.
void AddQ3FavoritesAtWidth(LineScanner& scanner, OutputList& list, VectorWidth width);

} // namespace quillmere::conversion
