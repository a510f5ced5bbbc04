#pragma once

#include "conversion/OutputList.h"

#include <string>

namespace quillmere::conversion {

// One conversion run: empties the list, then appends the UT2004, the UT99 and the Q3 favourites,
// in that order. A source whose file is not there adds nothing. An EInOutError from reading a
// file ends the run at once and propagates; the entries appended up to then stay in the list and
// the sources after the failing one are not read.
void ConvertFavorites(const std::string& ut2004Folder, const std::string& ut99Folder,
                      const std::string& q3File, OutputList& list);

} // namespace quillmere::conversion
