#include "canvas/BandTool.h"

#include "canvas/OptionPaneLink.h"
#include "canvas/ShapePoints.h"
#include "platform/picture/PictureSurface.h"

namespace canvas {

namespace {

constexpr int kCopyPen = 13;
constexpr int kXorPen = 7;
// The band's colour is the page's back colour XORed with black: on a white
// page the band inverts what lies under it.
constexpr int32_t kBandMask = 0x000000;

}  // namespace

void BandTool::Press(int, int, double x, double y) {
    platform::PictureSurface& page = surface();
    page.DrawWidth = env_.PenSize();
    page.DrawMode = kXorPen;
    page.ForeColor = page.BackColor() ^ kBandMask;
    press_ = end_ = shapePoint(x, y);
    stroking_ = true;
    toggleBand();
}

void BandTool::Move(int, int shift, double x, double y) {
    if (!stroking_) return;
    toggleBand();
    end_ = ConstrainEndPoint(press_, x, y, shift, lineMode());
    toggleBand();
}

void BandTool::Release(int, int shift, double x, double y) {
    if (!stroking_) return;
    // The last band goes first: a release away from the last move point
    // would otherwise leave its inverted trace beside the shape.
    toggleBand();
    stroking_ = false;
    platform::PictureSurface& page = surface();
    page.DrawMode = kCopyPen;
    page.DrawWidth = env_.PenSize();
    page.ForeColor = env_.DrawingColour();
    end_ = ConstrainEndPoint(press_, x, y, shift, lineMode());
    if (shows(press_, end_)) drawShape(press_, end_);
}

void BandTool::toggleBand() {
    if (shows(press_, end_)) drawShape(press_, end_);
}

}  // namespace canvas
