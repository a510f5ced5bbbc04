#pragma once

#include <QString>
#include <QStringList>

namespace quillmere::ui::qt {

enum class Game { UT2004, UT99, Q3 };

// The folders where a game keeps the file its picker looks for, on Linux, most usual first:
// the native ports' folders in the home folder, then Steam's folders (the games run there
// through Proton and write their files beside the game), then the games' own install folders
// in the default Wine prefix. Paths below `home`, whether they exist or not.
QStringList GameFolders(Game game, const QString& home);

// The first of GameFolders(game, home) that exists; empty when none does.
QString FirstExistingGameFolder(Game game, const QString& home);

// Every existing folder of the three games, in the order of the games and of GameFolders, each
// once even when Steam's folders reach it by two names (~/.steam/steam is often a link to
// ~/.local/share/Steam): the places a file dialog's sidebar offers.
QStringList ExistingGameFolders(const QString& home);

} // namespace quillmere::ui::qt
