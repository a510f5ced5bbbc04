#include "discovery/FoundFile.h"

namespace quillmere::discovery {

namespace {

std::string_view PlaceText(Place place) {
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
    }
    return "";
}

} // namespace

std::string WhereText(const FoundFile& file) {
    std::string text(PlaceText(file.place));
    if (file.prefixKind == Prefix::kWine)
        text += " in Wine prefix " + file.prefix;
    else if (file.prefixKind == Prefix::kProton)
        text += " in Proton prefix " + file.prefix;
    return text;
}

} // namespace quillmere::discovery
