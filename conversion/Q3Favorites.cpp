#include "conversion/Q3Favorites.h"

#include "conversion/AddressEntry.h"
#include "conversion/FileSystem.h"
#include "conversion/TextScanning.h"

namespace quillmere::conversion {

namespace {

// seta server1 "10.0.0.5:27960": the value between the first double quote and the next one.
// Whatever follows the closing quote (blanks, a comment) is not part of it; a line without a
// complete quoted value has none.
void AddSettingLine(std::string_view line, OutputList& list) {
    const auto open = FirstPos("\"", line);
    if (open == 0)
        return;
    const auto rest = Slice(line, open + 1, static_cast<std::int64_t>(line.size()));
    const auto close = FirstPos("\"", rest);
    if (close == 0)
        return;
    const auto value = Slice(rest, 1, close - 1);
    // An empty value is an unused slot; a single character is no address either.
    if (value.size() < 2)
        return;
    AddAddressEntry(list, value, kQ3Suffix);
}

} // namespace

void AddQ3FavoritesFrom(LineScanner& scanner, OutputList& list) {
    while (!scanner.AtEnd()) {
        const std::string_view line = scanner.NextLine();
        if (BeginsWith(line, "seta server") && !BeginsWith(line, "seta server_"))
            AddSettingLine(line, list);
    }
}

void AddQ3Favorites(const std::string& file, OutputList& list) {
    if (!IsExistingFile(file))
        return;
    LineScanner scanner(file);
    AddQ3FavoritesFrom(scanner, list);
    scanner.Close();
}

} // namespace quillmere::conversion
