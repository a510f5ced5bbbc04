#include "conversion/Q3Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/EInOutError.h"
#include "conversion/EntryBatch.h"
#include "conversion/FileSystem.h"

namespace quillmere::conversion {

void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list) {
    EntryBatch entries(list);
    // Nearly every line of a q3config.cfg begins with "seta", so the scanner's search for lines
    // that begin with a byte would pass over next to none of them: the plain loop is quicker.
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        if (!line.starts_with("seta server") || line.starts_with("seta server_"))
            continue;
        // seta server1 "10.0.0.5:27960": the value between the first double quote and the next
        // one. Whatever follows the closing quote (blanks, a comment) is not part of it; a line
        // without a complete quoted value has none.
        const std::size_t open = line.find('"');
        if (open == std::string_view::npos)
            continue;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos)
            continue;
        // An empty value is an unused slot; a single character is no address either.
        if (close - open - 1 < 2)
            continue;
        entries.AddAddress(line.substr(open + 1, close - open - 1), kQ3Suffix);
    }
    entries.Flush();
}

void AddQ3Favorites(const std::string& file, OutputList& list) {
    if (!IsExistingFile(file))
        return;
    NamingTheFileWhenMemoryRunsOut(file, [&] {
        LineScanner scanner(file);
        AddQ3FavoritesFrom(scanner, list);
        scanner.Close();
    });
}

} // namespace quillmere::conversion
