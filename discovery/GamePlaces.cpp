/*
 * Builds the name of Steam's uninstall key for an app id, and decides which registry keys are kept
 * by comparing a key's native-view form with lowered copies of the keys in the header's tables.
 */
#include "discovery/GamePlaces.h"

#include "conversion/TextScanning.h"
#include "discovery/Registry.h"

#include <algorithm>
#include <vector>

namespace quillmere::discovery {

std::string SteamUninstallKey(std::string_view appId) {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App " +
           std::string(appId);
}

bool IsWantedRegistryKey(std::string_view lowerKey) {
    static const std::vector<std::string> kWanted = [] {
        std::vector<std::string> keys;
        for (const InstallKey& install : kInstallKeys)
            keys.push_back(conversion::LoweredAscii(install.key));
        for (const SteamGame& steam : kSteamGames)
            keys.push_back(conversion::LoweredAscii(SteamUninstallKey(steam.appId)));
        for (const std::string_view key :
             {kShellFoldersKey, kSteamKey, kGogGamesKey, kWineDrivesKey})
            keys.push_back(conversion::LoweredAscii(key));
        return keys;
    }();
    // The trailing backslash limits this match to keys below GOG's key. The key itself is matched
    // through kWanted, and a neighbour such as "software\gog.com\gamesold" matches neither.
    static const std::string kGogGames = conversion::LoweredAscii(kGogGamesKey) + '\\';
    const std::string key = NativeViewKey(lowerKey);
    return key.starts_with(kGogGames) ||
           std::find(kWanted.begin(), kWanted.end(), key) != kWanted.end();
}

} // namespace quillmere::discovery
