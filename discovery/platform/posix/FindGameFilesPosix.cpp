#include "discovery/GameFinder.h"
#include "discovery/platform/DiscoveryPlatform.h"

namespace quillmere::discovery {

std::vector<FoundFile> FindGameFiles() {
    return FindInLinuxHome({platform::EnvironmentVariable("HOME"),
                            platform::EnvironmentVariable("WINEPREFIX"),
                            platform::EnvironmentVariable("XDG_DATA_HOME"),
                            platform::EnvironmentVariable("XDG_CONFIG_HOME")});
}

} // namespace quillmere::discovery
