#include "conversion/UT2004Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/FileSystem.h"
#include "conversion/TextScanning.h"

#include <array>

namespace quillmere::conversion {

namespace {

// Favorites=(ServerID=0,IP="10.0.0.5",Port=777,QueryPort=778,ServerName="...")
constexpr std::array<std::string_view, MarkerSearch::kCount> kMarkers = {
    "IP=\"",       // host start
    "\",Port",     // host end
    "QueryPort=",  // query port start
    ",ServerName", // query port end
};

void AddFavoriteLine(std::string_view line, OutputList& list) {
    // Each marker is the first occurrence in the whole line, found on its own; on a damaged line
    // the positions may be 0 or out of order, and Slice then gives an empty host or port.
    static const MarkerSearch markers(kMarkers);
    const auto [hostStart, hostEnd, portStart, portEnd] = markers.FirstPositions(line);
    const auto host = Slice(line, hostStart + 4, hostEnd - hostStart - 4);
    const auto port = Slice(line, portStart + 10, portEnd - portStart - 10);

    AddHostPortEntry(list, host, port, kUT2004Suffix);
}

} // namespace

void AddUT2004FavoritesFrom(LineScanner& scanner, OutputList& list) {
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        if (BeginsWith(line, "Favorites"))
            AddFavoriteLine(line, list);
    }
}

std::string UT2004FilePath(const std::string& folder) {
    return GameFilePath(folder, "ut2004.ini", "UT2004.ini");
}

void AddUT2004Favorites(const std::string& folder, OutputList& list) {
    const std::string path = UT2004FilePath(folder);
    if (!IsExistingFile(path))
        return;
    LineScanner scanner(path);
    AddUT2004FavoritesFrom(scanner, list);
    scanner.Close();
}

} // namespace quillmere::conversion
