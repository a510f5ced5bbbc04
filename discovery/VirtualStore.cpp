/*
 * Finds the copy of a game's file that Windows keeps in the user's VirtualStore when an older
 * program writes under Program Files, and decides whether that copy or the named file is read.
 * FindStoreTwin splits the named path into folder and file, maps the folder into each local
 * application data folder, and takes the first copy that exists. PathToRead then applies the
 * choice recorded in the twin.
 */
#include "discovery/VirtualStore.h"

#include "conversion/FileSystem.h"
#include "conversion/GameFileNames.h"
#include "conversion/TextScanning.h"
#include "conversion/UT2004Favorites.h"
#include "conversion/UT99Favorites.h"
#include "discovery/GamePlaces.h"

namespace quillmere::discovery {

namespace {

// Tells whether the last name of a path is the game's file or still a folder. For the two Unreal
// games a path may name either, so the name itself decides.
bool IsGameFileName(Game game, std::string_view name) {
    switch (game) {
    case Game::kUT2004:
        return conversion::EqualsIgnoringAsciiCase(name, conversion::kUT2004FileName);
    case Game::kUT99:
        return conversion::EqualsIgnoringAsciiCase(name, conversion::kUT99FileName);
    case Game::kQ3:
        break;
    }
    return true; // the Q3 source is always the file
}

// The game's file in a folder of this machine, found as the conversion finds it.
std::string GameFileIn(Game game, const std::string& hostFolder, std::string_view fileName) {
    switch (game) {
    case Game::kUT2004:
        return conversion::UT2004FilePath(hostFolder);
    case Game::kUT99:
        return conversion::UT99FilePath(hostFolder);
    case Game::kQ3:
        break;
    }
    return conversion::GameFilePath(hostFolder, fileName);
}

} // namespace

std::optional<std::string> VirtualStoreFolder(std::string_view windowsFolder,
                                              std::string_view localAppData) {
    const auto parsed = ParseWindowsPath(windowsFolder);
    // Only paths below the two Program Files folders are mapped; everything else has no twin here.
    if (localAppData.empty() || !parsed || parsed->names.empty() ||
        (!conversion::EqualsIgnoringAsciiCase(parsed->names.front(), "Program Files") &&
         !conversion::EqualsIgnoringAsciiCase(parsed->names.front(), "Program Files (x86)")))
        return std::nullopt;
    std::string folder(localAppData);
    // Trailing separators go first, so that exactly one stands before VirtualStore.
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    folder += "\\VirtualStore";
    // The drive letter is not carried over: with C:\Users\me\AppData\Local, the folder C:\Program
    // Files\UT2004\System becomes C:\Users\me\AppData\Local\VirtualStore\Program
    // Files\UT2004\System.
    for (const std::string& name : parsed->names)
        folder += '\\' + name;
    return folder;
}

std::vector<std::string> LocalAppDataFolders(const Registry& registry,
                                             std::string_view localAppData) {
    std::vector<std::string> folders =
        registry.Strings(Hive::kUser, kShellFoldersKey, kLocalAppDataValue);
    // The folder given goes before those from the registry, and since the first existing twin
    // wins, it takes precedence.
    if (!localAppData.empty())
        folders.insert(folders.begin(), std::string(localAppData));
    return folders;
}

std::optional<StoreTwin> FindStoreTwin(Game game, std::string_view named, const Registry& registry,
                                       const WindowsDrives& drives, std::string_view localAppData) {
    const auto parsed = ParseWindowsPath(named);
    if (!parsed || parsed->names.empty())
        return std::nullopt;
    // The folder of the game's file, and the file's name as named (the Q3 file's only).
    const bool namesFile = IsGameFileName(game, parsed->names.back());
    std::string windowsFolder{static_cast<char>(parsed->drive), ':'};
    // Leaves out the last name when it is the file: for C:\Program Files\Game\file, three names
    // with namesFile set, the loop adds the first two.
    for (std::size_t i = 0; i + (namesFile ? 1 : 0) < parsed->names.size(); ++i)
        windowsFolder += '\\' + parsed->names[i];
    const std::string_view fileName = parsed->names.back();

    std::optional<StoreTwin> twin;
    for (const std::string& local : LocalAppDataFolders(registry, localAppData)) {
        const auto store = VirtualStoreFolder(windowsFolder, local);
        if (!store)
            continue;
        if (const auto host = drives.HostFolder(*store)) {
            if (std::string file = GameFileIn(game, *host, fileName);
                conversion::IsExistingFile(file)) {
                // The twin starts as the one to read, which stands when the original file is not
                // there.
                twin = StoreTwin{std::move(file), true};
                break;
            }
        }
    }
    if (!twin)
        return std::nullopt;
    const auto original = drives.HostFolder(windowsFolder);
    if (original) {
        const std::string file = GameFileIn(game, *original, fileName);
        if (conversion::IsExistingFile(file)) {
            const auto originalTime = conversion::LastWriteTime(file);
            const auto twinTime = conversion::LastWriteTime(twin->path);
            // The twin is read unless the original is strictly newer. Written at 10:00 and 10:05,
            // original first, the twin is read; the other way round it is still returned, with
            // read false. Equal times, or a time that cannot be had, favour the twin.
            twin->read = !originalTime || !twinTime || *originalTime <= *twinTime;
        }
    }
    return twin;
}

// The result refers into one of the arguments, so both must outlive its use.
const std::string& PathToRead(const std::string& named, const std::optional<StoreTwin>& twin) {
    return twin && twin->read ? twin->path : named;
}

} // namespace quillmere::discovery
