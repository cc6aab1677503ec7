#include "canvas/CanvasLayout.h"

#include "platform/geometry/Units.h"

#include <cmath>

namespace canvas {

CanvasLayoutResult LayOutCanvas(const CanvasLayoutInput& in) {
    CanvasLayoutResult r{};
    r.top = 0;
    r.left = in.toolboxLeft + in.toolboxWidth;
    r.height = in.mainHeight - 500;
    r.width = in.mainWidth - (in.toolboxWidth + in.optionsWidth) - 200;
    r.frameWidth = r.width;
    r.barWidth = in.mainWidth + 100;
    r.vscrollLeft = r.frameWidth - in.vscrollWidth + 10;
    r.vscrollHeight = in.mainHeight - 2400;
    r.hscrollWidth = r.frameWidth - in.vscrollWidth - 120;
    r.hscrollTop = in.vscrollTop + r.vscrollHeight;
    r.optionsLeft = in.toolboxWidth + r.width;
    r.hscrollVisible = in.pageWidth > r.frameWidth;
    return r;
}

int PageLeftForScroll(int value) { return value == 0 ? kPageRestLeft : -platform::units::kTwipsPerInch * value; }
int PageTopForScroll(int value) { return value == 0 ? kPageRestTop : -platform::units::kTwipsPerInch * value; }

int LoadScrollMaximum(double sideTwips) {
    return RoundHalfEven(platform::units::TwipsToInches(sideTwips) / 2);
}

int ScrollMaximumForInches(double inches) { return RoundHalfEven(inches) - 4; }

}  // namespace canvas
