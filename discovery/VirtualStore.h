#pragma once

#include "discovery/Game.h"
#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::discovery {

// Where Windows keeps a user's copy of a folder under Program Files: a program without a manifest
// (the Unreal games' and Quake III's own) that writes below Program Files without administrator
// rights has its writes redirected to %LOCALAPPDATA%\VirtualStore\<the path without its drive>,
// and then reads that copy. windowsFolder is a Windows path ("C:\Program Files (x86)\Unreal
// Tournament\System"); localAppData the user's local application data folder as a Windows path.
// Nothing for a folder that is not below a drive's "Program Files" or "Program Files (x86)" (in
// any letter case), or when localAppData is empty.
std::optional<std::string> VirtualStoreFolder(std::string_view windowsFolder,
                                              std::string_view localAppData);

// The user's local application data folders a VirtualStore is looked for in, as Windows paths:
// localAppData (%LOCALAPPDATA%) when not empty, then what the registry's Shell Folders give.
std::vector<std::string> LocalAppDataFolders(const Registry& registry,
                                             std::string_view localAppData);

// The copy of a game's settings file that Windows keeps in the user's VirtualStore.
struct StoreTwin {
    std::string path; // the copy's file, as a path of this machine
    // Whether a run reads the copy instead of the file named: when that file is not there, or
    // was last written no later than the copy (the game is run as players run it, and reads
    // the copy). A file named that is newer was written by the game run as administrator since,
    // which Windows does not redirect: that file is read, and the copy is only spoken of.
    bool read = false;

    bool operator==(const StoreTwin&) const = default;
};

// The twin of a source named for a game, through the registry and drives given: named is a
// Windows path, of the game's folder or of its file (a path whose last name is the game's file
// name in any letter case; for Q3 always the file). Nothing when the file's folder is not under
// Program Files (VirtualStoreFolder) or no twin of the file is there.
std::optional<StoreTwin> FindStoreTwin(Game game, std::string_view named, const Registry& registry,
                                       const WindowsDrives& drives, std::string_view localAppData);

// The same on this machine, for a path as the user gave it (relative to the current folder, or
// with either separator). Windows only: Wine runs a program with administrator rights and never
// redirects its writes, so a path into a Wine prefix has no twin the game made, and elsewhere
// there is no Program Files. Nothing for an empty path.
std::optional<StoreTwin> StoreTwinOf(Game game, const std::string& named);

// What a run reads for a source named: the twin's file when the twin is read, else named.
const std::string& PathToRead(const std::string& named, const std::optional<StoreTwin>& twin);

} // namespace quillmere::discovery
