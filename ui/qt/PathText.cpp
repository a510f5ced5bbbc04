#include "ui/qt/PathText.h"

#include "ui/common/PathText.h"

#include <QDir>

namespace quillmere::ui {

namespace {

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

QString FromView(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace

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
        if (lower == upper)
            pattern += c;
        else
            pattern += QLatin1Char('[') + upper + lower + QLatin1Char(']');
    }
    return pattern;
#endif
}

} // namespace quillmere::ui
