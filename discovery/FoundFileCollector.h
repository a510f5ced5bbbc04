#pragma once

#include "discovery/FoundFile.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace quillmere::discovery {

// The most files one search lists, the most folders beside baseq3 looked in for a Quake III
// mod's own settings file, and the most mods listed from one game folder.
constexpr std::size_t kMaxFoundFiles = 256;
constexpr std::size_t kMaxModFoldersLooked = 256;
constexpr std::size_t kMaxMods = 64;

// The settings files a search has found, each once (by identity: a file reached through a link
// or by two names is listed where it was first found), and the notes on the bounds that left
// something out, in the order they were met.
class FoundFileCollector {
  public:
    // The Wine or Proton prefix the files found next are in (kNone and "" outside one).
    void Within(Prefix kind, std::string prefix);

    // A game's settings file, when it is an existing regular file not found before.
    void File(Game game, const std::string& path, Place place);
    // A Unreal game's System folder: its file is there, in any letter case.
    void UnrealSystem(Game game, const std::string& system, Place place);
    // A game's install folder (for Quake III also its user folder, which has the same layout):
    // for Quake III, baseq3's q3config.cfg and then each mod folder's, in name order.
    void GameFolder(Game game, const std::string& folder, Place place);

    // A bound cut something: the text says what, naming the file or folder.
    void Note(std::string text);

    // The files, by game (UT2004, UT99, Q3), each game's in the order found.
    std::vector<FoundFile> TakeFiles();
    std::vector<std::string> TakeNotes();

  private:
    std::vector<FoundFile> files_;
    std::vector<std::string> notes_;
    std::set<std::string> seen_;
    Prefix kind_ = Prefix::kNone;
    std::string prefix_;
};

} // namespace quillmere::discovery
