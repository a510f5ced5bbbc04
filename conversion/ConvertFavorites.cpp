/*
 * Clears the caller's list once, then has the three readers append to it in turn; nothing is
 * caught here, so a throwing reader skips the later calls.
 */
#include "conversion/ConvertFavorites.h"

#include "conversion/Q3Favorites.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"

namespace quillmere::conversion {

void ConvertFavorites(const std::string& ut2004Folder, const std::string& ut99Folder,
                      const std::string& q3File, OutputList& list) {
    list.Clear();
    AddUT2004Favorites(ut2004Folder, list);
    AddUT99Favorites(ut99Folder, list);
    AddQ3Favorites(q3File, list);
}

} // namespace quillmere::conversion
