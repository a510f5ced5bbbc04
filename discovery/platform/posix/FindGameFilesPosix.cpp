/*
 * Starts the search for the games' files from the user's home and the Wine and XDG folders in the
 * environment; the values are matched by position, so their order matters.
 */
#include "discovery/GameFinder.h"
#include "discovery/LinuxHome.h"
#include "discovery/platform/DiscoveryPlatform.h"

namespace quillmere::discovery {

std::vector<FoundFile> FindGameFiles(std::vector<std::string>* notes) {
    return FindInLinuxHome({platform::EnvironmentVariable("HOME"),
                            platform::EnvironmentVariable("WINEPREFIX"),
                            platform::EnvironmentVariable("XDG_DATA_HOME"),
                            platform::EnvironmentVariable("XDG_CONFIG_HOME")},
                           notes);
}

} // namespace quillmere::discovery
