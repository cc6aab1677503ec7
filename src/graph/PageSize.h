#pragma once
#include "state/PagePresets.h"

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
using state::kSizeA3;
using state::kSizeA4;
using state::kSizeB4;
using state::kSizeB5;
using state::kSizeCustom;
using state::PageSizeOption;

// Sizes the page picture from a portrait height and width in inches
// (landscape turns it: height and width exchanged on the picture) and
// records the page in the shared page globals, the portrait values kept.
// Any other orientation changes nothing.
void SetCanvasPageSize(QWidget& page, double height, double width, int orientation);

// Whether a page of this height and width lies the other way from the
// orientation chosen (higher than wide for landscape, wider than high for
// portrait), so that its sizes change places: a page that lies as chosen,
// a square one or sizes that are no numbers stay as they are.
bool LiesAgainst(std::optional<double> height, std::optional<double> width, int orientation);

// The presets, shared with the canvas's option pane.
using state::PageInches;
using state::PaperSizeCode;
using state::PresetPage;

}  // namespace graph
