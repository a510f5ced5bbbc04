#include "ui/qt/PathText.h"

#include <QDir>
#include <algorithm>

namespace quillmere::ui {

QString FolderOf(const QString& nativePath) {
    qsizetype last = nativePath.lastIndexOf(QDir::separator());
#ifdef Q_OS_WIN
    last = std::max(last, nativePath.lastIndexOf(QLatin1Char(':')));
#endif
    return last < 0 ? QString() : nativePath.left(last + 1);
}

QString GameFolderText(const QString& path, bool isFolder) {
    const QString native = QDir::toNativeSeparators(path);
    if (!isFolder)
        return FolderOf(native);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

QString IgnoringCasePattern(const QString& fileName) {
#ifdef Q_OS_WIN
    return fileName;
#else
    QString pattern;
    for (const QChar c : fileName) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            pattern += c;
        else
            pattern += QLatin1Char('[') + upper + lower + QLatin1Char(']');
    }
    return pattern;
#endif
}

} // namespace quillmere::ui
