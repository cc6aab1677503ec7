#pragma once
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

enum class StemEdge { None, Top, Bottom };

// Where a tip window goes on the screen and how its outline runs.
struct BalloonShape {
    QRect window;  // screen co-ordinates
    QRect body;    // window co-ordinates: the rounded box holding the texts
    StemEdge edge = StemEdge::None;
    QPoint stemTip;      // window co-ordinates; the anchor
    int stemLeft = 0;    // window x where the stem leaves the body's edge
    int stemRight = 0;
};

inline constexpr int kStemHeight = 14;
inline constexpr int kStemWidth = 16;
inline constexpr double kBalloonRadius = 8.0;

// Places a body of `bodySize` on `screen` for the anchor point:
// - with a stem, the stem's tip touches the anchor; the body lies below it
//   (above when there is no room below), starting a little left of the
//   anchor, or centred on it;
// - without a stem, the body's top-left corner (top centre when centred)
//   lies on the anchor, or its bottom edge a little above the anchor when
//   there is no room below.
// The body is kept on the screen; the stem stays on the anchor.
BalloonShape PlaceBalloon(const QSize& bodySize, const QPoint& anchor, const QRect& screen, bool stem, bool centred);

// The outline of body and stem, in window co-ordinates.
QPainterPath BalloonOutline(const BalloonShape& shape);

}  // namespace platform
