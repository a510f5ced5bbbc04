/*
 * Starts the search for the games' files on Windows with the system's registry and drives, which
 * live until the search returns, and the user's two application data folders.
 */
#include "discovery/GameFinder.h"
#include "discovery/platform/DiscoveryPlatform.h"
#include "discovery/platform/win32/HostDrives.h"
#include "discovery/platform/win32/Win32Registry.h"

namespace quillmere::discovery {

std::vector<FoundFile> FindGameFiles(std::vector<std::string>* notes) {
    const Win32Registry registry;
    const HostDrives drives;
    return FindInWindows(
        registry, drives,
        {platform::EnvironmentVariable("APPDATA"), platform::EnvironmentVariable("LOCALAPPDATA")},
        notes);
}

} // namespace quillmere::discovery
