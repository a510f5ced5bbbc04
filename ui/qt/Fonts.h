#pragma once

class QWidget;

namespace quillmere::ui::qt {

// The layouts ask for Tahoma, MS Sans Serif and Courier New, which most Linux systems lack. Where
// one of them is not installed, Qt takes the substitute registered here instead: Liberation Sans
// and Liberation Mono have the same widths, so every caption fits its control as on Windows
// (DejaVu Sans, fontconfig's usual pick, is about 3% wider and pushes the notice line out of its
// box). Call once, before the first window is built.
void InstallFontSubstitutes();

// The layouts are drawn in pixels at 96 dots per inch, and their fonts are given in points as
// Designer stores them (8 pt is 11 px there). This turns every font set on root or on any of its
// descendants into that pixel size, so that the texts keep their size relative to the controls
// whatever the screen's dpi: 7 pt gives 9 px, 8 pt 11 px, 9 pt 12 px.
void PinFontsToPixels(QWidget& root);

// The pixel size a font of pointSize points has at 96 dpi, rounded to the nearest pixel.
int PixelsAt96Dpi(double pointSize);

} // namespace quillmere::ui::qt
