#include "ui/qt/GamePlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quillmere::ui::qt {

namespace {

// Steam's library in a native install, its older name (usually a link to the first) and the
// Flatpak install's.
const char* const kSteamRoots[] = {
    ".local/share/Steam",
    ".steam/steam",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam",
};

struct GameLayout {
    QStringList homeFolders;    // the native ports', relative to home
    QString steamFolder;        // below steamapps/common
    QStringList windowsFolders; // below drive_c of a Wine prefix
};

GameLayout LayoutOf(Game game) {
    switch (game) {
    case Game::UT2004:
        // The Linux installer's and the community patch's settings folder.
        return {{QStringLiteral(".ut2004/System")},
                QStringLiteral("Unreal Tournament 2004/System"),
                {QStringLiteral("UT2004/System"),
                 QStringLiteral(
                     "Program Files (x86)/Steam/steamapps/common/Unreal Tournament 2004/System")}};
    case Game::UT99:
        // The community patch's folder first: it is the one still maintained; then Loki's port.
        return {{QStringLiteral(".utpg/System"), QStringLiteral(".loki/ut/System")},
                QStringLiteral("Unreal Tournament/System"),
                {QStringLiteral("UnrealTournament/System"),
                 QStringLiteral("GOG Games/Unreal Tournament GOTY/System"),
                 QStringLiteral(
                     "Program Files (x86)/Steam/steamapps/common/Unreal Tournament/System")}};
    case Game::Q3:
        // id's own Linux port and the engines built on its source.
        return {
            {QStringLiteral(".q3a/baseq3")},
            QStringLiteral("Quake 3 Arena/baseq3"),
            {QStringLiteral("Program Files/Quake III Arena/baseq3"),
             QStringLiteral("Program Files (x86)/Quake III Arena/baseq3"),
             QStringLiteral("Program Files (x86)/Steam/steamapps/common/Quake 3 Arena/baseq3")}};
    }
    return {};
}

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

} // namespace

QStringList GameFolders(Game game, const QString& home) {
    const GameLayout layout = LayoutOf(game);
    const QDir root(home);
    QStringList folders;
    for (const QString& folder : layout.homeFolders)
        folders << root.filePath(folder);
    for (const char* steam : kSteamRoots)
        folders << root.filePath(QString::fromLatin1(steam) + QStringLiteral("/steamapps/common/") +
                                 layout.steamFolder);
    for (const QString& folder : layout.windowsFolders)
        folders << root.filePath(QStringLiteral(".wine/drive_c/") + folder);
    return folders;
}

QString FirstExistingGameFolder(Game game, const QString& home) {
    for (const QString& folder : GameFolders(game, home))
        if (IsFolder(folder))
            return folder;
    return {};
}

QStringList ExistingGameFolders(const QString& home) {
    QStringList existing;
    QSet<QString> seen;
    for (const Game game : {Game::UT2004, Game::UT99, Game::Q3})
        for (const QString& folder : GameFolders(game, home))
            if (IsFolder(folder) && !seen.contains(QFileInfo(folder).canonicalFilePath())) {
                seen.insert(QFileInfo(folder).canonicalFilePath());
                existing << folder;
            }
    return existing;
}

} // namespace quillmere::ui::qt
