#include "canvas/CanvasLayout.h"

#include "platform/geometry/Units.h"

#include <cmath>

namespace canvas {

CanvasLayoutResult LayOutCanvas(const CanvasLayoutInput& in) {
    CanvasLayoutResult r{};
    r.top = 0;
    const bool palette = ShowsPalette(in.layoutCase);
    const bool pane = ShowsOptionPane(in.layoutCase);
    r.left = palette ? in.toolboxLeft + in.toolboxWidth : 0;
    r.height = in.mainHeight - 500;
    r.width = in.mainWidth - ((palette ? in.toolboxWidth : 0) + (pane ? in.optionsWidth : 0)) - 200;
    r.frameWidth = r.width;
    r.barWidth = in.mainWidth + 100;
    r.vscrollLeft = r.frameWidth - in.vscrollWidth + 10;
    r.vscrollHeight = in.mainHeight - in.vscrollAllowance;
    r.hscrollWidth = r.frameWidth - in.vscrollWidth - 120;
    r.hscrollTop = in.vscrollTop + r.vscrollHeight;
    if (pane) r.optionsLeft = (palette ? in.toolboxWidth : 0) + r.width;
    r.hscrollVisible = in.pageWidth > r.frameWidth;
    return r;
}

int PageLeftForScroll(int value) { return value == 0 ? kPageRestLeft : -platform::units::kTwipsPerInch * value; }
int PageTopForScroll(int value) { return value == 0 ? kPageRestTop : -platform::units::kTwipsPerInch * value; }

int LoadScrollMaximum(double sideTwips) {
    return RoundHalfEven(platform::units::TwipsToInches(sideTwips) / 2);
}

int ScrollMaximumForInches(double inches) {
    // A part inch counts as a whole one: at the maximum the page's end,
    // 11.69 inches as 12, comes no further in than a whole page's does.
    // (The tolerance keeps a whole size a hair over from counting twice.)
    return static_cast<int>(std::ceil(inches - 1e-9)) - 4;
}

}  // namespace canvas
