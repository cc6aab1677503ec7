#pragma once
#include "state/PagePresets.h"

#include <QString>
#include <cstdint>
#include <optional>

// The option pane's page-size arithmetic, apart from its controls: the
// presets turned for the orientation, the page's limits, the size boxes
// read for OK and the eraser sizes.
namespace canvas {

enum PaneOrientation : int { kPortrait = 0, kLandscape = 1 };

// A page is too large from 27 inches high or 23 wide (the unrounded sizes:
// 26.99 x 22.99 passes), and too small below one pixel either way (0, a
// negative size or 0.01 inch would leave no page to draw on); a size that
// is no number fits nowhere.
bool PageFits(double heightInches, double widthInches);

// A preset's height and width in the orientation (landscape exchanges
// them); nothing for Custom, another option or another orientation.
std::optional<state::PageInches> PresetInOrientation(int sizeOption, int orientation);

// The printer's orientation code: "1" portrait, "2" landscape.
QString PaperOrientationCode(int orientation);

// The height and width boxes as OK reads them (the designer's box numbers:
// "." the decimal separator whatever the locale): both numbers, or the
// message and title that refuse them.
struct SizeBoxes {
    std::optional<double> height;
    std::optional<double> width;
    QString message;
    QString title;
    bool ok() const { return height && width; }
};
SizeBoxes ReadSizeBoxes(const QString& heightText, const QString& widthText);

// The eraser square of eraser box 1..5 in pixels: 4, 6, 12, 24, 32;
// nothing for another box.
std::optional<int16_t> EraserPixels(int box);

}  // namespace canvas
