/*
 * Decides whether a chart measure in inches can be used, and sizes the page picture in twips while
 * storing the page in the project's shared page setup.
 */
#include "graph/PageSize.h"

#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/PageSetup.h"

#include <cmath>

namespace graph {

bool ChartInchesVisible(double inches) {
    // Finiteness is tested first, as rounding an infinity or NaN to a long has no defined result.
    return std::isfinite(inches) && std::lround(platform::units::InchesToPixels(inches)) >= 1;
}

bool ChartInchesFit(double inches) { return ChartInchesVisible(inches) && inches < kChartInchesLimit; }

void SetCanvasPageSize(QWidget& page, double height, double width, int orientation) {
    if (orientation != kPortrait && orientation != kLandscape) return;
    const bool turned = orientation == kLandscape;
    // The picture takes its size in single precision, as twips.
    const float pageHeight = static_cast<float>(platform::units::InchesToTwips(turned ? width : height));
    // A page 11 inches high and 8.5 wide, turned to landscape, is 15840 twips wide and 12240 high.
    const float pageWidth = static_cast<float>(platform::units::InchesToTwips(turned ? height : width));
    platform::MoveControl(page, platform::ControlLeft(page), platform::ControlTop(page), pageWidth, pageHeight);
    state::Page().SetPage(height, width, orientation);
}

}  // namespace graph
