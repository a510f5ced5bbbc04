#pragma once

#include <QString>

namespace quillmere::ui {

// The folder part of a path in the platform's native separators: the path up to and including its
// last separator ("\" or ":" on Windows, "/" elsewhere). "/games/ut/System/UT2004.ini" gives
// "/games/ut/System/"; "/UT2004.ini" gives "/"; a path without a separator gives "".
QString FolderOf(const QString& nativePath);

// What a path field of a game folder takes for a picked or dropped path: for a folder, the folder
// itself with one trailing separator; for anything else, FolderOf the path. The result is in the
// platform's native separators whatever the input's.
QString GameFolderText(const QString& path, bool isFolder);

// A file-dialog pattern that matches fileName in any letter case, as the games themselves find
// their files ("[Uu][Tt]2004.[Ii][Nn][Ii]" for "UT2004.ini"). On Windows, where names ignore case
// anyway and the system dialog knows no brackets, the name itself.
QString IgnoringCasePattern(const QString& fileName);

} // namespace quillmere::ui
