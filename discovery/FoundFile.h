#pragma once

#include "discovery/Game.h"

#include <string>

namespace quillmere::discovery {

// How a settings file was reached.
enum class Place {
    kNativePort,    // a Linux port's or source port's own folder in the home folder
    kSteamLibrary,  // a game folder in one of Steam's libraries
    kRegistry,      // a game's install key in the registry
    kGog,           // a GOG entry in the registry
    kUserFolder,    // the user's application data folder a newer engine writes to
    kDefaultFolder, // an installer's default folder on a fixed drive
    kModFolder,     // a Quake III mod folder beside baseq3 with its own q3config.cfg
    kVirtualStore,  // Windows' per-user copy of a game folder under Program Files
};

// Where the Windows places above were looked at from Linux.
enum class Prefix { kNone, kWine, kProton };

struct FoundFile {
    Game game;
    std::string path; // the settings file itself, as the readers take it
    Place place;
    Prefix prefixKind = Prefix::kNone;
    std::string prefix = {}; // the Wine or Proton prefix's folder; empty without one

    bool operator==(const FoundFile&) const = default;
};

// "native port", "Steam library", "registry", "GOG", "user folder", "default folder",
// "mod folder" or "VirtualStore".
std::string_view PlaceName(Place place);

// "Steam library", "registry", ...; with " in Wine prefix <folder>" or " in Proton prefix
// <folder>" when the file was found inside one.
std::string WhereText(const FoundFile& file);

} // namespace quillmere::discovery
