#pragma once
#include <QString>
#include <optional>

class QWidget;

// The page the chart will be placed on: its size in inches, its orientation
// and the printer's paper code.
namespace graph {

enum PageOrientation : int { kPortrait = 0, kLandscape = 1 };

// The largest chart, in inches each way: a chart of 22 inches or more is
// refused ("Overflow").
inline constexpr double kChartInchesLimit = 22;
// The largest page the canvas takes, in inches as it lies: under 27 high
// and under 23 wide.
inline constexpr double kPageHeightLimit = 27;
inline constexpr double kPageWidthLimit = 23;
enum PageSizeOption : int { kSizeA4 = 0, kSizeA3 = 1, kSizeB4 = 2, kSizeB5 = 3, kSizeCustom = 4 };

// Sizes the page picture from a portrait height and width in inches
// (landscape turns it: height and width exchanged on the picture) and
// records the page in the shared page globals, the portrait values kept.
// Any other orientation changes nothing.
void SetCanvasPageSize(QWidget& page, double height, double width, int orientation);

// A preset page in portrait, inches.
struct PageInches {
    double height;
    double width;
};
// A4, A3, B4 and B5; nothing for Custom or any other option.
std::optional<PageInches> PresetPage(int sizeOption);

// The printer's paper code of a size option ("9" A4, "8" A3, "12" B4,
// "13" B5, "256" custom); empty for any other option.
QString PaperSizeCode(int sizeOption);

}  // namespace graph
