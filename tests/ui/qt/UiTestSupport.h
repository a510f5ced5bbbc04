#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace quillmere::testing {

// Meets the next modal window the way a user would, so that no test ever blocks on exec(): once
// the event loop of the modal window runs, `meet` gets the window; whatever `meet` leaves open is
// closed (rejected) afterwards. The watcher asks only from inside an event loop and gives up after
// a hundred turns of it without a modal window; destroying it cancels it.
class ModalWatcher final : public QObject {
  public:
    explicit ModalWatcher(std::function<void(QWidget& modal)> meet);
    Q_DISABLE_COPY_MOVE(ModalWatcher)

    bool Met() const noexcept { return met_; }

  private:
    void Look();

    std::function<void(QWidget&)> meet_;
    int turns_ = 0;
    bool met_ = false;
};

// The modal windows a command brings up, one after another, each met by the step for its
// objectName; a window no step expects is recorded in Met() and closed (rejected). The steps are
// looked for from inside the event loops only, for a bounded number of turns, so that nothing ever
// blocks.
class ModalSequence final : public QObject {
  public:
    struct Step {
        QString name;
        std::function<void(QWidget&)> meet;
    };

    explicit ModalSequence(std::vector<Step> steps);
    Q_DISABLE_COPY_MOVE(ModalSequence)

    // The names of the windows met, in order.
    const QStringList& Met() const noexcept { return met_; }

  private:
    void Look();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int turns_ = 0;
    QPointer<QWidget> last_;
    QStringList met_;
};

// Writes bytes into folder/relativePath, creating the sub-folders; returns the file's path, or an
// empty text when it could not be written.
QString WriteFile(const QString& folder, const QString& relativePath, const QByteArray& bytes);

} // namespace quillmere::testing
