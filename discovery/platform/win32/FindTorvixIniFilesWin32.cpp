/*
 * Starts the Torvix search on Windows from the registry and the drives alone; no environment
 * variable is passed.
 */
#include "discovery/TorvixIniFinder.h"
#include "discovery/platform/win32/HostDrives.h"
#include "discovery/platform/win32/Win32Registry.h"

namespace quillmere::discovery {

std::vector<FoundTorvixIni> FindTorvixIniFiles() {
    const Win32Registry registry;
    const HostDrives drives;
    return FindTorvixInWindows(registry, drives);
}

} // namespace quillmere::discovery
