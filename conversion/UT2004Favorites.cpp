#include "conversion/UT2004Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/TextScanning.h"
#include "conversion/UT2004Markers.h"

namespace quillmere::conversion {

void AddUT2004FavoritesFrom(LineScanner& scanner, OutputList& list) {
    EntryBatch entries(list);
    const UT2004MarkerSearch findMarkers = WidestUT2004MarkerSearch();
    while (const auto favorite = scanner.NextLineBeginningWith("Favorites")) {
        const std::string_view line = *favorite;
        // Each marker is the first occurrence in the whole line, found on its own; on a damaged
        // line the positions may be 0 or out of order, and Slice then gives an empty host or port.
        const UT2004Markers at = findMarkers(line);
        entries.AddHostPort(Slice(line, at.hostStart + 4, at.hostEnd - at.hostStart - 4),
                            Slice(line, at.portStart + 10, at.portEnd - at.portStart - 10),
                            kUT2004Suffix);
    }
    entries.Flush();
}

std::string UT2004FilePath(const std::string& folder) {
    return GameFilePath(folder, kUT2004FileNameInPaths, kUT2004FileName);
}

void AddUT2004Favorites(const std::string& folder, OutputList& list) {
    const std::string path = UT2004FilePath(folder);
    if (!IsExistingFile(path))
        return;
    NamingTheFileWhenMemoryRunsOut(path, [&] {
        LineScanner scanner(path);
        AddUT2004FavoritesFrom(scanner, list);
        scanner.Close();
    });
}

} // namespace quillmere::conversion
