#pragma once

#include <QWidget>
#include <memory>
#include <optional>

class QFileDialog;

namespace Ui {
class TForm1;
}

namespace quillmere::ui {

class TAbout;

// The main window: three path fields with their pickers, the button that runs the conversion into
// Memo1, the notice line and the "?" button of the About window. Fixed size, never maximised,
// centred on the screen; every field starts empty.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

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

    // Sets OpenDialog1's filter and proposed file name afresh and shows it; the picked path, or
    // nothing on Cancel.
    std::optional<QString> PickFile(const QString& filter, const QString& proposedName);
    void ShowErrorBox(const QString& text);

    std::unique_ptr<Ui::TForm1> ui_;
    QFileDialog* OpenDialog1;
    TAbout* About;
};

} // namespace quillmere::ui
