#include "platform/tooltip/BalloonPlacement.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kStemInset = 20;  // anchor's distance from the body's near edge, for a side stem
constexpr int kFlipGap = 4;     // between anchor and body of a stemless tip shown above it

// Moves `left` so that [left, left + width) lies on [low, high) as far as it can.
int KeepInside(int left, int width, int low, int high) {
    return std::max(low, std::min(left, high - width));
}

}  // namespace

BalloonShape PlaceBalloon(const QSize& bodySize, const QPoint& anchor, const QRect& screen, bool stem, bool centred) {
    const int w = bodySize.width();
    const int h = bodySize.height();
    const int stemH = stem ? kStemHeight : 0;
    const bool roomBelow = anchor.y() + stemH + h <= screen.bottom() + 1;
    const bool below = roomBelow || anchor.y() - stemH - h < screen.top();

    // Body, in screen co-ordinates.
    int left = centred ? anchor.x() - w / 2 : anchor.x() - (stem ? kStemInset : 0);
    bool stemMirrored = false;
    if (stem && !centred && left + w > screen.right() + 1) {
        // No room to the right: the body hangs to the left of the stem.
        left = anchor.x() + kStemInset - w;
        stemMirrored = true;
    }
    left = KeepInside(left, w, screen.left(), screen.right() + 1);
    int top = below ? anchor.y() + stemH : anchor.y() - stemH - h - (stem ? 0 : kFlipGap);
    if (!stem) top = KeepInside(top, h, screen.top(), screen.bottom() + 1);
    const QRect body(left, top, w, h);

    BalloonShape shape;
    if (!stem) {
        shape.window = body;
        shape.body = QRect(QPoint(0, 0), body.size());
        return shape;
    }
    shape.window = below ? QRect(left, anchor.y(), w, h + stemH) : QRect(left, top, w, h + stemH);
    shape.body = body.translated(-shape.window.topLeft());
    shape.edge = below ? StemEdge::Top : StemEdge::Bottom;
    shape.stemTip = anchor - shape.window.topLeft();

    // The stem's foot: beside the tip (a slanted stem) or centred on it,
    // kept clear of the body's rounded corners.
    const int tipX = shape.stemTip.x();
    const int margin = int(kBalloonRadius) + 1;
    int footLeft = centred ? tipX - kStemWidth / 2 : (stemMirrored ? tipX - kStemWidth : tipX);
    footLeft = KeepInside(footLeft, kStemWidth, margin, w - margin);
    shape.stemLeft = footLeft;
    shape.stemRight = footLeft + kStemWidth;
    return shape;
}

QPainterPath BalloonOutline(const BalloonShape& shape) {
    // Through the centres of the edge pixels, so a one-pixel pen stays
    // inside the window.
    QPainterPath body;
    body.addRoundedRect(QRectF(shape.body).adjusted(0.5, 0.5, -0.5, -0.5), kBalloonRadius, kBalloonRadius);
    if (shape.edge == StemEdge::None) return body;
    const bool top = shape.edge == StemEdge::Top;
    const double edgeY = top ? shape.body.top() + 0.5 : shape.body.bottom() + 0.5;
    // The stem reaches into the body so the two join without a seam.
    const double inside = top ? 2 : -2;
    QPainterPath stem;
    stem.moveTo(shape.stemLeft + 0.5, edgeY + inside);
    stem.lineTo(QPointF(shape.stemTip) + QPointF(0.5, top ? 0.5 : -0.5));
    stem.lineTo(shape.stemRight + 0.5, edgeY + inside);
    stem.closeSubpath();
    return body.united(stem).simplified();
}

}  // namespace platform
