/*
 * Answers modal windows from inside their own event loops, and writes files for tests. Both
 * watchers poll with zero-length timers, queuing one look at a time, so the event loop keeps
 * running between looks. One handles a single window and stops; the other goes on until its steps
 * or its turns run out.
 */
#include "tests/ui/qt/UiTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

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
    // The window is read again here, so `meet` may close it but must not delete it.
    if (modal->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

ModalSequence::ModalSequence(std::vector<Step> steps) : steps_(std::move(steps)) {
    QTimer::singleShot(0, this, &ModalSequence::Look);
}

void ModalSequence::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != last_) {
        // A window its step leaves open is met only once, and nothing here closes it later.
        last_ = modal;
        turns_ = 0;
        met_ << modal->objectName();
        if (next_ < steps_.size() && steps_[next_].name == modal->objectName()) {
            steps_[next_++].meet(*modal);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }
    // Polling ends with the last step: a window that comes up after it is neither recorded nor
    // closed.
    if (next_ < steps_.size() && ++turns_ < 1000)
        QTimer::singleShot(0, this, &ModalSequence::Look);
}

QString WriteFile(const QString& folder, const QString& relativePath, const QByteArray& bytes) {
    QString path = QDir(folder).filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return {};
    QFile file(path);
    // A short write counts as failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace quillmere::testing
