#pragma once

#include "discovery/FoundFile.h"
#include "discovery/FoundFileCollector.h"
#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <string>
#include <vector>

namespace quillmere::discovery {

// The user's folders the Windows places need, as Windows paths, when known apart from the
// registry (each empty otherwise; the registry's Shell Folders are asked as well).
struct UserFolders {
    std::string appData;      // %APPDATA%, where ioquake3 and its kin write
    std::string localAppData; // %LOCALAPPDATA%, which holds the VirtualStore
};

// The Windows places, read through the registry and drives given: the games' install keys and
// Steam's uninstall entries, the user folders newer engines write to, Steam's libraries, GOG's
// entries and the installers' default folders on every fixed drive; Quake III mod folders beside
// baseq3. A game folder under Program Files is looked for first in the user's VirtualStore, where
// Windows keeps the copy the game reads once it has saved its settings without administrator
// rights. Found files carry the prefix found.Within names.
void FindInWindowsInto(FoundFileCollector& found, const Registry& registry,
                       const WindowsDrives& drives, const UserFolders& user);

// The same, into a list of their own; notes, when given, receives a text for each bound that
// left something out.
std::vector<FoundFile> FindInWindows(const Registry& registry, const WindowsDrives& drives,
                                     const UserFolders& user,
                                     std::vector<std::string>* notes = nullptr);

// The games' settings files on this machine: the Windows places on Windows, the Linux places
// elsewhere. When notes is given, it receives a text for each bound that left something out.
std::vector<FoundFile> FindGameFiles(std::vector<std::string>* notes = nullptr);

} // namespace quillmere::discovery
