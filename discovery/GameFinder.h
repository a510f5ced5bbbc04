#pragma once

#include "discovery/FoundFile.h"
#include "discovery/FoundFileCollector.h"
#include "discovery/Registry.h"
#include "discovery/WindowsDrives.h"

#include <string>
#include <vector>

namespace quillmere::discovery {

// The Windows places, read through the registry and drives given: the games' install keys and
// Steam's uninstall entries, the user folders newer engines write to, Steam's libraries, GOG's
// entries and the installers' default folders on every fixed drive; Quake III mod folders beside
// baseq3. appData is the user's application data folder as a Windows path when known apart from
// the registry (empty otherwise). Found files carry the prefix found.Within names.
void FindInWindowsInto(FoundFileCollector& found, const Registry& registry,
                       const WindowsDrives& drives, const std::string& appData);

// The same, into a list of their own; notes, when given, receives a text for each bound that
// left something out.
std::vector<FoundFile> FindInWindows(const Registry& registry, const WindowsDrives& drives,
                                     const std::string& appData,
                                     std::vector<std::string>* notes = nullptr);

// The games' settings files on this machine: the Windows places on Windows, the Linux places
// elsewhere. When notes is given, it receives a text for each bound that left something out.
std::vector<FoundFile> FindGameFiles(std::vector<std::string>* notes = nullptr);

} // namespace quillmere::discovery
