#pragma once
#include "state/PagePresets.h"

#include <QString>
#include <optional>

class QWidget;

// The page the chart will be placed on: its size in inches, its orientation
// and the printer's paper code.
namespace graph {

using state::kLandscape;
using state::kPortrait;
using state::PageOrientation;

// The largest chart, in inches each way: a chart of 22 inches or more is
// refused ("Overflow").
inline constexpr double kChartInchesLimit = 22;
// Whether a chart this many inches one way has at least one pixel (it is
// whole pixels, the nearest ones): one of none vanishes from its page.
bool ChartInchesVisible(double inches);
// Visible and under the limit: a chart size the designer takes.
bool ChartInchesFit(double inches);
using state::kPageHeightLimit;
using state::kPageWidthLimit;
using state::kSizeA3;
using state::kSizeA4;
using state::kSizeB4;
using state::kSizeB5;
using state::kSizeCustom;
using state::PageSizeOption;

// Sizes the page picture from a portrait height and width in inches
// (landscape turns it: height and width exchanged on the picture) and
// records the page in the project's page (state/PageSetup.h), the portrait
// values kept.
// Any other orientation changes nothing.
void SetCanvasPageSize(QWidget& page, double height, double width, int orientation);

using state::LiesAgainst;

// The presets, shared with the canvas's option pane.
using state::PageInches;
using state::PaperSizeCode;
using state::PresetPage;

}  // namespace graph
