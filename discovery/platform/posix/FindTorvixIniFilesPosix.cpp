/*
 * Starts the Torvix search from the same four environment variables as the game search, read anew
 * at each call, with an unset one passed as empty.
 */
#include "discovery/TorvixInPrefixes.h"
#include "discovery/platform/DiscoveryPlatform.h"

namespace quillmere::discovery {

std::vector<FoundTorvixIni> FindTorvixIniFiles() {
    return FindTorvixInLinuxHome({platform::EnvironmentVariable("HOME"),
                                  platform::EnvironmentVariable("WINEPREFIX"),
                                  platform::EnvironmentVariable("XDG_DATA_HOME"),
                                  platform::EnvironmentVariable("XDG_CONFIG_HOME")});
}

} // namespace quillmere::discovery
