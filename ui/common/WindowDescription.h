#pragma once

#include "conversion/GameFileNames.h"
#include "discovery/Game.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The two windows as both front ends lay them out: every control's name, kind, place, size,
// text, font, colour and tab order, in pixels at 96 dots per inch. The Win32 window is built from
// this description; the Qt layouts are checked against it by their tests.
namespace quillmere::ui::common {

enum class ControlKind {
    Picture,     // a 32 x 32 icon
    LabeledEdit, // a one-line field with its caption label above it
    Memo,        // the read-only multi-line output box
    Button,      // a push button
    Panel,       // a bevelled frame holding other controls
    Label,       // static text
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// A font by family and pixel height at 96 dpi (the character height, as a negative LOGFONT
// height gives it: 8 point Tahoma is 11).
struct FontDescription {
    std::string_view family;
    int pixels = 0;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

inline constexpr std::uint32_t kSystemTextColour = 0xFFFFFFFF;
inline constexpr int kNoTabStop = -1;

struct ControlDescription {
    std::string_view name;
    ControlKind kind;
    // The control it lies in, or the window's own name; the bounds are relative to it.
    std::string_view parent;
    Bounds bounds;
    // Place in the window's tab order, or kNoTabStop.
    int tabIndex = kNoTabStop;
    // UTF-8. For a LabeledEdit the caption label's text; empty for pictures, panels and the memo.
    std::string text{};
    // The font of the text; for a LabeledEdit that of the caption, the field itself using the
    // window's font.
    FontDescription font{};
    // 0xRRGGBB, or kSystemTextColour.
    std::uint32_t textColour = kSystemTextColour;
    bool centred = false;
    bool wordWrap = false;
    // The width and height follow the text (only the left and top are fixed).
    bool sizedToText = false;
};

struct WindowDescription {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0;
    int clientHeight = 0;
    FontDescription font{};
    std::vector<ControlDescription> controls;
};

// A field's caption lies this many pixels above the field, its left edge on the field's.
inline constexpr int kCaptionGap = 3;

const WindowDescription& Form1Description();
const WindowDescription& AboutDescription();
// The confirmation of the merge into torvix.ini: Label1 says what will happen (its text is set when
// the window is shown: ConfirmationSummary), Memo1 lists the new lines, Button1 "Добавить" is the
// default button and Button2 "Отмена" cancels, as Escape and the close box do.
const WindowDescription& ConfirmMergeDescription();

// The control of that name, or nullptr.
const ControlDescription* FindControl(const WindowDescription& window, std::string_view name);

// The controls that take part in the tab order, in that order.
std::vector<const ControlDescription*> TabOrder(const WindowDescription& window);

// A control's bounds relative to the window's client area, whatever it lies in.
Bounds WindowBounds(const WindowDescription& window, const ControlDescription& control);

} // namespace quillmere::ui::common

namespace quillmere::ui::common {

// One "..." button's file-open dialog: the game whose file it picks, its filter (a display name
// and a pattern) and proposed name, and whether its field takes the folder of the picked file or
// the whole path.
struct PickerDescription {
    std::string_view button;
    std::string_view field;
    discovery::Game game;
    std::string_view filterName;
    std::string_view filterPattern;
    std::string_view proposedName;
    bool takesFolder;
};

inline constexpr PickerDescription kPickers[] = {
    {"Button2", "LabeledEdit1", discovery::Game::kUT2004, "Ini files (*.ini)",
     conversion::kUT2004FileName, conversion::kUT2004FileName, true},
    {"Button3", "LabeledEdit2", discovery::Game::kUT99, "Ini files (*.ini)",
     conversion::kUT99FileName, conversion::kUT99FileName, true},
    {"Button4", "LabeledEdit3", discovery::Game::kQ3, "Cfg files (*.cfg)", "*.cfg",
     conversion::kQ3FileName, false},
};

// The caption of the list of the game's files found, which a picker shows beside its filter when
// discovery found more than one (PickerChoices); "&" marks its access key.
inline constexpr std::string_view kFoundFilesCaption = "&Найденные файлы :";

// The picker of a "..." button, by the button's name; nullptr for any other name.
const PickerDescription* FindPicker(std::string_view button);

// The icon a row's picture shows, by the icon's name: the base name of its files in resources/
// (the .png Qt shows, the .ico the Win32 resource script takes in).
struct PictureDescription {
    std::string_view picture;
    std::string_view icon;
};

inline constexpr PictureDescription kPictures[] = {
    {"Image1", "ut2004"},
    {"Image2", "ut99"},
    {"Image3", "q3"},
};

} // namespace quillmere::ui::common
