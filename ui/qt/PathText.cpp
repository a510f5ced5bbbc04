/*
 * Converts paths between Qt's strings, the text of path fields and the bytes the file system uses.
 * Outside Windows, bytes recovered from a URL or a dialog's path become field text through
 * FieldText, and FileSystemPath turns field text back into bytes; on Windows Qt's own strings
 * serve throughout. The folder functions hand views of the text to the common code and copy its
 * answer into a new QString.
 */
#include "ui/qt/PathText.h"

#include "ui/common/FileNameText.h"
#include "ui/common/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <filesystem>
#include <memory>
#endif

namespace quillmere::ui::qt {

namespace {

// The view borrows the string's characters, so the string must outlive it.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

QString FromView(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

#ifndef Q_OS_WIN
QString FieldText(std::string_view bytes) {
    return FromView(common::FileNameText(bytes));
}

// The one entry of folder whose name Qt decodes to `name`; `name` in UTF-8 when there is not
// exactly one.
std::string EntryNamed(const std::string& folder, const QString& name) {
    std::string found = QFile::encodeName(name).toStdString();
    // An empty folder means the first name of a relative path, looked up in the current directory.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  ::closedir);
    if (!dir)
        return found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir.get()))
        if (QFile::decodeName(entry->d_name) == name && ++matches == 1)
            found = entry->d_name;
    // Names with the single bytes FE and FF both decode to one U+FFFD; with two matches the choice
    // would be a guess, so the encoded name is returned.
    return matches == 1 ? found : QFile::encodeName(name).toStdString();
}
#endif

} // namespace

std::string FileSystemPath(const QString& fieldText) {
#ifdef Q_OS_WIN
    return QFile::encodeName(fieldText).toStdString();
#else
    return common::FileNameBytes(View(fieldText));
#endif
}

QString FieldTextOfUrl(const QUrl& url) {
#ifdef Q_OS_WIN
    return url.toLocalFile();
#else
    // The path is taken still encoded, so %FF becomes the byte FF rather than U+FFFD.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return FieldText({bytes.constData(), static_cast<std::size_t>(bytes.size())});
#endif
}

QString FieldTextOfDialogPath(const QString& path) {
#ifdef Q_OS_WIN
    return path;
#else
    if (!path.contains(QChar::ReplacementCharacter))
        return path;
    std::string bytes;
    const QStringList names = path.split(QLatin1Char('/'));
    // Names are resolved from left to right because each lookup opens the folder spelled by the
    // bytes gathered so far: for "/a/b", "b" would be sought in "/a/".
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            bytes += '/';
        bytes += names[i].contains(QChar::ReplacementCharacter)
                     ? EntryNamed(bytes, names[i])
                     : QFile::encodeName(names[i]).toStdString();
    }
    return FieldText(bytes);
#endif
}

bool IsFolder(const QString& fieldText) {
#ifdef Q_OS_WIN
    return QFileInfo(fieldText).isDir();
#else
    std::error_code error;
    // With the error code, a missing or unreadable path gives false instead of an exception.
    return std::filesystem::is_directory(std::filesystem::path(FileSystemPath(fieldText)), error);
#endif
}

QString FolderOf(const QString& nativePath) {
    return FromView(common::FolderOf(View(nativePath)));
}

QString GameFolderText(const QString& path, bool isFolder) {
    return FromView(common::GameFolderText(View(QDir::toNativeSeparators(path)), isFolder));
}

QString IgnoringCasePattern(const QString& fileName) {
#ifdef Q_OS_WIN
    return fileName;
#else
    QString pattern;
    for (const QChar c : fileName) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Digits and dots have no second case and need no brackets.
        if (lower == upper)
            pattern += c;
        else
            pattern += QLatin1Char('[') + upper + lower + QLatin1Char(']');
    }
    return pattern;
#endif
}

} // namespace quillmere::ui::qt
