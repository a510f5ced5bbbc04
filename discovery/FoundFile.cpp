/*
 * Puts into words where a settings file was found, building on the fixed name of its place.
 */
#include "discovery/FoundFile.h"

namespace quillmere::discovery {

std::string_view PlaceName(Place place) {
    switch (place) {
    case Place::kNativePort:
        return "native port";
    case Place::kSteamLibrary:
        return "Steam library";
    case Place::kRegistry:
        return "registry";
    case Place::kGog:
        return "GOG";
    case Place::kUserFolder:
        return "user folder";
    case Place::kDefaultFolder:
        return "default folder";
    case Place::kModFolder:
        return "mod folder";
    case Place::kVirtualStore:
        return "VirtualStore";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// A registry find in the Wine prefix /home/a/.wine reads "registry in Wine prefix /home/a/.wine";
// without a prefix it is just "registry".
std::string WhereText(const FoundFile& file) {
    std::string text(PlaceName(file.place));
    if (file.prefixKind == Prefix::kWine)
        text += " in Wine prefix " + file.prefix;
    else if (file.prefixKind == Prefix::kProton)
        text += " in Proton prefix " + file.prefix;
    return text;
}

} // namespace quillmere::discovery
