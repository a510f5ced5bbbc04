/*
 * Turns the Steam roots a caller knows into a list of library folders, then looks in those for the
 * games. Every path, whether a root or one read from libraryfolders.vdf, passes through hostFolder
 * first, so the rest works on host folders alone. SteamLibraries gives the list that
 * FindInSteamLibraries takes.
 */
#include "discovery/SteamLibraries.h"

#include "conversion/SmallFile.h"
#include "conversion/platform/FileSystemPlatform.h"
#include "discovery/GamePlaces.h"
#include "discovery/LookedAtPath.h"
#include "discovery/SteamLibraryFolders.h"
#include "discovery/platform/DiscoveryPlatform.h"

#include <set>

namespace quillmere::discovery {

namespace {

// Adds a folder once, by identity.
void AddFolderOnce(std::vector<std::string>& folders, std::set<std::string>& seen,
                   const std::string& folder) {
    // A folder without an identity is left out. Of two paths with the same identity, the first one
    // given stays.
    if (const auto identity = platform::Identity(folder))
        if (seen.insert(*identity).second)
            folders.push_back(folder);
}

} // namespace

std::vector<std::string> SteamLibraries(const std::vector<std::string>& roots,
                                        const HostFolderOf& hostFolder, FoundFileCollector& found) {
    std::vector<std::string> libraries;
    // Roots and libraries are remembered apart. A second root may already be in the libraries
    // because the first root's list names it, but its own list must still be read.
    std::set<std::string> seenRoots;
    std::set<std::string> seenLibraries;
    for (const std::string& written : roots) {
        const auto root = hostFolder(written);
        if (!root || !seenRoots.insert(platform::Identity(*root).value_or("")).second)
            continue;
        AddFolderOnce(libraries, seenLibraries, *root);
        for (const std::string_view folder : kSteamLibraryListFolders) {
            const auto listFolder = SubfolderIgnoringCase(*root, folder);
            if (!listFolder)
                continue;
            const std::string list = conversion::platform::FindInFolder(
                *listFolder, "libraryfolders.vdf", "libraryfolders.vdf");
            const conversion::SmallFile text = conversion::ReadSmallFile(list, kMaxVdfBytes);
            if (text.tooLarge)
                found.Note(list + ": larger than 1 MiB, not read.");
            if (!text.text)
                continue;
            // Listed libraries are added without being searched for lists of their own, so the
            // work is bounded by the roots given.
            for (const std::string& library : SteamLibraryFolders(*text.text))
                if (const auto host = hostFolder(library))
                    AddFolderOnce(libraries, seenLibraries, *host);
        }
    }
    return libraries;
}

std::optional<std::string> SteamAppsOf(const std::string& library) {
    return SubfolderIgnoringCase(library, "steamapps");
}

void FindInSteamLibraries(const std::vector<std::string>& libraries, FoundFileCollector& found) {
    for (const std::string& library : libraries) {
        const auto steamApps = SteamAppsOf(library);
        // A library without steamapps, or without common inside it, holds no installed games to
        // look for and is passed over.
        const auto common = steamApps ? SubfolderIgnoringCase(*steamApps, "common") : std::nullopt;
        if (!common)
            continue;
        for (const SteamGame& steam : kSteamGames)
            if (const auto folder = SubfolderIgnoringCase(*common, steam.folder))
                found.GameFolder(steam.game, *folder, Place::kSteamLibrary);
    }
}

} // namespace quillmere::discovery
