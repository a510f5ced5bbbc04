#pragma once

#include "ui/qt/GameFileDialog.h"

#include "discovery/TorvixIniFinder.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;

namespace Ui {
class TForm1;
}

namespace quillmere::ui::qt {

class TAbout;
class TConfirmMerge;

// The main window: three path fields with their pickers, the button that runs the conversion into
// Memo1, the notice line and the "?" button of the About window. Fixed size, never maximised,
// centred on the screen; every field starts empty. Enter presses the focused button, as Space
// does; in a path field it runs the conversion. "Добавить в torvix.ini…" (Ctrl+S anywhere in the
// window, and the box's context menu) puts the entries of the last run into a torvix.ini the user
// picks, after a confirmation.
class TForm1 final : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Q_DISABLE_COPY_MOVE(TForm1)

  protected:
    void changeEvent(QEvent* event) override;
    // Shift+F10 opens the context menu of the box and of the path fields, as on Windows; Qt knows
    // only the Menu key.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs the conversion on the three field texts as they are. A reading failure shows the error
    // box after the entries read up to then are in Memo1; nothing escapes to the event loop.
    void Button1Click();
    // The pickers: the UT2004 and UT99 fields take the folder of the picked file, the Q3 field
    // the whole path. Cancel leaves the field as it was.
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // Shows the About window modally and returns when it is closed.
    void Button5Click();
    // After a run: a balloon at the first path field with a note (common::FieldNotes): one that
    // is not empty but gave no file, saying why, or one whose game keeps its settings in the
    // user's VirtualStore, saying where.
    void ShowFieldNote();
    // "Добавить в torvix.ini…": the picker of torvix.ini, then MergeInto the file picked; nothing
    // when the box holds no entries of a finished run.
    void MergeClick();
    // The confirmation of the merge of the last run's entries into the file a field's text names,
    // then the merge when "Добавить" is pressed, and its result or the error box.
    void MergeInto(const QString& fieldText);
    // The picker of torvix.ini, opening in the folder of the first torvix.ini found; the picked
    // path as a field's text, or nothing on Cancel.
    std::optional<QString> PickTorvixIni();

    // The picker of a "..." button (common::kPickers): fills its field with the picked path, or
    // the folder of the picked file; Cancel leaves the field as it was.
    void Pick(std::string_view button);
    // The notice line's colour for the current palette.
    void ColourNotice();

    std::unique_ptr<Ui::TForm1> ui_;
    // The entries the box shows, as bytes, after a run that ended without a failure and gave any.
    std::optional<std::vector<std::string>> lastRun_;
    // The torvix.ini files on this machine, looked for at the first merge and kept.
    std::optional<std::vector<discovery::FoundTorvixIni>> torvixFound_;
    QAction* mergeAction_ = nullptr;
    TConfirmMerge* confirm_ = nullptr;
    GameFileDialog OpenDialog1_;
    TAbout* About_ = nullptr;
};

} // namespace quillmere::ui::qt
