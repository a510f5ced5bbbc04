#pragma once

#include <QString>
#include <string>

class QUrl;

namespace quillmere::ui::qt {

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

// A path field's text and the file system's bytes of a path. On Linux a file name is bytes, and
// Qt's own decoding (QFile::decodeName, QUrl::toLocalFile, the file dialog) turns every byte that
// is not UTF-8 into U+FFFD, so that a folder with such a name could never be read again. The field
// holds common::FileNameText of the bytes instead, and these functions convert at the edges. On
// Windows, where names are UTF-16, the texts are Qt's.

// The bytes the conversion opens for a field's text.
std::string FileSystemPath(const QString& fieldText);
// The field text of a dropped local file's URL, from its percent-encoded bytes.
QString FieldTextOfUrl(const QUrl& url);
// The field text of a path that Qt's file dialog gave: each name in it that Qt could not decode is
// looked up among its folder's entries again, and the one entry it stands for gives back its
// bytes. A name that matches no entry, or more than one, stays as Qt gave it.
QString FieldTextOfDialogPath(const QString& path);
// Whether a field's text names an existing folder (links followed).
bool IsFolder(const QString& fieldText);

} // namespace quillmere::ui::qt
