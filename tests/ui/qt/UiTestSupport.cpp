#include "tests/ui/qt/UiTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace quillmere::testing {

ModalWatcher::ModalWatcher(std::function<void(QWidget& modal)> meet) : meet_(std::move(meet)) {
    QTimer::singleShot(0, this, &ModalWatcher::Look);
}

void ModalWatcher::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        if (++turns_ < 100)
            QTimer::singleShot(0, this, &ModalWatcher::Look);
        return;
    }
    met_ = true;
    meet_(*modal);
    if (modal->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

#ifdef _WIN32
// On Windows an open that shares nothing is the lock: any other open fails with code 32.
FileLock::FileLock(const QString& path)
    : handle_(::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()),
                            GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    held_ = handle_ != INVALID_HANDLE_VALUE;
}

FileLock::~FileLock() {
    if (held_)
        ::CloseHandle(handle_);
}
#else
FileLock::FileLock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}
#endif

QString WriteFile(const QString& folder, const QString& relativePath, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace quillmere::testing
