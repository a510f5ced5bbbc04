#pragma once

#include "ui/qt/GameFileDialog.h"

#include "discovery/Game.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>

namespace Ui {
class TForm1;
}

namespace quillmere::ui::qt {

class TAbout;

// The main window: three path fields with their pickers, the button that runs the conversion into
// Memo1, the notice line and the "?" button of the About window. Fixed size, never maximised,
// centred on the screen; every field starts empty. Enter presses the focused button, as Space
// does.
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

    // The picker of a "..." button (common::kPickers) for the game: fills its field with the
    // picked path, or the folder of the picked file; Cancel leaves the field as it was.
    void Pick(std::string_view button, discovery::Game game);
    // The notice line's colour for the current palette.
    void ColourNotice();

    std::unique_ptr<Ui::TForm1> ui_;
    GameFileDialog OpenDialog1_;
    TAbout* About_ = nullptr;
};

} // namespace quillmere::ui::qt
