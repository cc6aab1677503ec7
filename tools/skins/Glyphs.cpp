/*
 * Draws the symbols on the buttons as vector shapes in a box the caller supplies. Positions are
 * mostly fractions of that box, resolved through At, Part and Polygon, so shapes scale with it,
 * while the line glyphs use fixed pen widths. Solid shapes are laid down in the face's ink and
 * details are cut into them by painting over in its hole colour, which makes the drawing order
 * matter. Pen, brush and font changes are left on the painter, so callers must set their own
 * afterwards. Glyphs with options come from small factories that bind the options into a Glyph.
 */
#include "skins/Glyphs.h"

#include <cmath>
#include <numbers>

namespace skins {

namespace {

// A sheet of paper with a folded top-right corner.
double FoldOf(const QRectF& page) { return page.width() * 0.32; }

QPainterPath FolderBack(const QRectF& b) {
    return Polygon(b, {{0.04, 0.14}, {0.38, 0.14}, {0.47, 0.26}, {0.92, 0.26}, {0.92, 0.86}, {0.04, 0.86}});
}

// Shares the back's bottom-left corner and leans out to 0.98, past the back's right edge at 0.92,
// so the folder looks open. It has to be drawn after the back.
QPainterPath FolderFront(const QRectF& b) {
    return Polygon(b, {{0.04, 0.86}, {0.17, 0.42}, {0.98, 0.42}, {0.88, 0.86}});
}

// An arc with an arrowhead at its end; angles in degrees, counter-clockwise.
void DrawArcArrow(QPainter& p, const QPointF& c, double r, double start, double sweep, double width,
                  const QColor& ink) {
    QPainterPath arc;
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Without this move, arcTo would first draw a line from the path's origin to the arc.
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, sweep);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(arc);
    // The head points along the arc's direction at its end.
    const double end = (start + sweep) * std::numbers::pi / 180.0;
    const double sign = sweep < 0 ? -1.0 : 1.0;
    // Screen y grows downwards, hence the minus on the sine. DrawRestore's arc ends at 220
    // degrees: the tip lies about (-0.77r, +0.64r) from the centre, lower left, and the direction
    // there is about (0.64, 0.77), right and down.
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    const QPointF along(-std::sin(end) * sign, -std::cos(end) * sign);  // screen direction of travel
    const QPointF across(-along.y(), along.x());
    const double head = width * 1.6;
    QPainterPath arrow;
    arrow.moveTo(tip + along * head * 1.1);
    arrow.lineTo(tip + across * head);
    arrow.lineTo(tip - across * head);
    arrow.closeSubpath();
    p.setPen(Stroke(ink, width * 0.3));
    p.setBrush(ink);
    p.drawPath(arrow);
}

void DrawMagnifier(QPainter& p, const QRectF& b, const Face& f, bool plus) {
    // The lens sits up and left of the middle to leave room for the handle. In a square box the
    // handle's start at 0.66 lies within the thickness of the lens ring, so no gap shows.
    const QPointF centre = At(b, 0.42, 0.42);
    const double r = b.width() * 0.29;
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(f.ink, b.width() * 0.12));
    p.drawEllipse(centre, r, r);
    p.setPen(Stroke(f.ink, b.width() * 0.19));
    p.drawLine(At(b, 0.66, 0.66), At(b, 0.88, 0.88));
    p.setPen(Stroke(f.ink, b.width() * 0.1));
    const double arm = r * 0.52;
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (plus) p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void DrawArrow(QPainter& p, const QRectF& box, const Face& f, bool right) {
    const QRectF b = Part(box, 0.14, 0.0, 0.86, 1.0);
    // Mirrors the fractions for the left arrow, so one point list serves both: the tip at 0.94
    // becomes 0.06.
    const auto x = [right](double v) { return right ? v : 1.0 - v; };
    p.setPen(Stroke(f.ink, b.height() * 0.08));
    p.setBrush(f.ink);
    p.drawPath(Polygon(b, {{x(0.08), 0.38}, {x(0.54), 0.38}, {x(0.54), 0.1}, {x(0.94), 0.5}, {x(0.54), 0.9},
                           {x(0.54), 0.62}, {x(0.08), 0.62}}));
}

// A little table with the column or row concerned lit, and a plus or minus badge.
void DrawGridEdit(QPainter& p, const QRectF& b, const Face& f, bool column, bool add) {
    const QRectF grid = Part(b, 0.05, 0.04, 0.57, 0.96);
    const int n = 3;
    const double cw = grid.width() / n, ch = grid.height() / n;
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    if (column) p.drawRect(QRectF(grid.left() + 2 * cw, grid.top(), cw, grid.height()));
    else p.drawRect(QRectF(grid.left(), grid.top() + 2 * ch, grid.width(), ch));
    QColor faint = f.ink;
    faint.setAlphaF(0.75);
    p.setPen(QPen(faint, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(grid);
    for (int i = 1; i < n; ++i) {
        p.drawLine(QPointF(grid.left() + i * cw, grid.top()), QPointF(grid.left() + i * cw, grid.bottom()));
        p.drawLine(QPointF(grid.left(), grid.top() + i * ch), QPointF(grid.right(), grid.top() + i * ch));
    }
    // Sized by height so the badge fits beside the grid: in the step tile's 30 x 17 box r is 5.78,
    // the grid ends at 17.1 and the badge starts at 17.94.
    const double r = b.height() * 0.34;
    const QPointF c(b.right() - r - 0.5, b.center().y());
    p.setPen(QPen(f.hole, 1.6));
    // On a greyed face the badge drops its green or red, and the sign takes the hole colour to
    // stay visible on the ink.
    p.setBrush(f.disabled ? f.ink : (add ? kGreen : kRed).lighter(108));
    p.drawEllipse(c, r, r);
    p.setPen(Stroke(f.disabled ? f.hole : QColor(Qt::white), r * 0.36));
    const double arm = r * 0.52;
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    if (add) p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

// A letter or sign in a ring (About, Help).
void DrawRingedSign(QPainter& p, const QRectF& b, const Face& f, const QString& sign) {
    const QPointF c = b.center();
    // The shorter side sets the radius, so the ring fits a box that isn't square.
    const double r = std::min(b.width(), b.height()) * 0.46;
    p.setPen(Stroke(f.ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setFont(Font(r * 1.35));
    p.drawText(QRectF(c.x() - r, c.y() - r + 0.5, 2 * r, 2 * r), Qt::AlignCenter, sign);
}

}  // namespace

void DrawTick(QPainter& p, const QRectF& b, const Face& f) {
    QPainterPath path;
    path.moveTo(At(b, 0.14, 0.54));
    path.lineTo(At(b, 0.40, 0.78));
    path.lineTo(At(b, 0.86, 0.24));
    // One path, so the elbow gets a round join; strokePath ignores the painter's brush, so the
    // open shape isn't filled.
    p.strokePath(path, Stroke(f.ink, b.width() * 0.17));
}

void DrawCross(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, b.width() * 0.16));
    p.drawLine(At(b, 0.22, 0.22), At(b, 0.78, 0.78));
    p.drawLine(At(b, 0.78, 0.22), At(b, 0.22, 0.78));
}

// A window frame with a cross: close this window.
void DrawCloseWindow(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, b.width() * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Part(b, 0.06, 0.06, 0.94, 0.94), b.width() * 0.16, b.width() * 0.16);
    p.setPen(Stroke(f.ink, b.width() * 0.13));
    p.drawLine(At(b, 0.34, 0.34), At(b, 0.66, 0.66));
    p.drawLine(At(b, 0.66, 0.34), At(b, 0.34, 0.66));
}

void DrawStop(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    p.drawRoundedRect(Part(b, 0.2, 0.2, 0.8, 0.8), b.width() * 0.08, b.width() * 0.08);
}

void DrawPlay(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, b.width() * 0.08));
    p.setBrush(f.ink);
    // The corners' mean x is 0.49, so the triangle's weight sits near the middle although its
    // extent lies to the right.
    p.drawPath(Polygon(b, {{0.3, 0.16}, {0.3, 0.84}, {0.86, 0.5}}));
}

void DrawPrinter(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    p.drawRect(Part(b, 0.26, 0.06, 0.74, 0.36));                                     // paper in
    p.drawRoundedRect(Part(b, 0.04, 0.32, 0.96, 0.74), b.width() * 0.1, b.width() * 0.1);  // body
    p.setBrush(f.hole);
    p.drawRect(Part(b, 0.18, 0.6, 0.82, 0.66));                                      // slot
    p.drawEllipse(At(b, 0.8, 0.44), b.width() * 0.045, b.width() * 0.045);            // lamp
    p.setBrush(f.ink);
    // Starts at 0.63, inside the slot that runs from 0.6 to 0.66, and is drawn after it, so the
    // sheet seems to come out of the slot.
    p.drawRect(Part(b, 0.26, 0.63, 0.74, 0.94));                                     // paper out
    p.setPen(Stroke(f.hole, b.width() * 0.06));
    p.drawLine(At(b, 0.35, 0.74), At(b, 0.65, 0.74));
    p.drawLine(At(b, 0.35, 0.84), At(b, 0.58, 0.84));
}

void DrawFloppy(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, b.width() * 0.05));
    p.setBrush(f.ink);
    p.drawPath(Polygon(b, {{0.1, 0.1}, {0.76, 0.1}, {0.9, 0.24}, {0.9, 0.9}, {0.1, 0.9}}));
    p.setPen(Qt::NoPen);
    p.setBrush(f.hole);
    p.drawRect(Part(b, 0.28, 0.1, 0.68, 0.38));  // shutter
    p.drawRoundedRect(Part(b, 0.22, 0.52, 0.78, 0.9), b.width() * 0.05, b.width() * 0.05);  // label
    p.setBrush(f.ink);
    p.drawRect(Part(b, 0.54, 0.15, 0.62, 0.33));  // shutter window
    p.setPen(Stroke(f.ink, b.width() * 0.05));
    p.drawLine(At(b, 0.32, 0.64), At(b, 0.68, 0.64));
    p.drawLine(At(b, 0.32, 0.76), At(b, 0.68, 0.76));
}

QPainterPath PagePath(const QRectF& page) {
    // DrawPage uses the same fold for its corner flap, so the two meet on the diagonal. The width
    // sets it in both directions, which makes the cut 45 degrees; a page 20 wide folds 6.4.
    const double fold = FoldOf(page);
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    return sheet;
}

void DrawPage(QPainter& p, const QRectF& page, const Face& f) {
    const double fold = FoldOf(page);
    p.setPen(Stroke(f.ink, 0.8));
    p.setBrush(f.ink);
    p.drawPath(PagePath(page));
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(f.ink, f.hole, 0.35));
    p.drawPath(corner);
}

void DrawNewPage(QPainter& p, const QRectF& b, const Face& f) {
    DrawPage(p, Part(b, 0.16, 0.04, 0.84, 0.96), f);
    p.setPen(Stroke(f.hole, b.width() * 0.12));
    // Below the middle, so the plus clears the folded corner.
    const QPointF c = At(b, 0.5, 0.62);
    const double arm = b.width() * 0.17;
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

void DrawFolderSolid(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, b.width() * 0.05));
    p.setBrush(Mix(f.ink, f.hole, 0.3));
    p.drawPath(FolderBack(b));
    // Outlining the front in the hole colour leaves a gap that keeps it apart from the back.
    p.setPen(Stroke(f.hole, b.width() * 0.06));
    p.setBrush(f.ink);
    p.drawPath(FolderFront(b));
}

void DrawPreview(QPainter& p, const QRectF& b, const Face& f) {
    DrawPage(p, Part(b, 0.08, 0.02, 0.66, 0.82), f);
    p.setPen(Stroke(f.hole, b.width() * 0.06));
    for (double y : {0.32, 0.44, 0.56}) p.drawLine(At(b, 0.18, y), At(b, 0.44, y));
    const QPointF c = At(b, 0.62, 0.6);
    const double r = b.width() * 0.2;
    // Must come before the lens: this ring reaches 0.065 beyond the 0.11 one on either side and
    // wipes out the page and its lines there.
    p.setPen(Stroke(f.hole, b.width() * 0.24));  // a gap around the lens
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(Stroke(f.ink, b.width() * 0.11));
    p.setBrush(f.hole);
    p.drawEllipse(c, r, r);
    p.setPen(Stroke(f.ink, b.width() * 0.16));
    p.drawLine(At(b, 0.77, 0.75), At(b, 0.93, 0.92));
}

void DrawReport(QPainter& p, const QRectF& b, const Face& f) {
    DrawPage(p, Part(b, 0.14, 0.02, 0.86, 0.98), f);
    p.setPen(Stroke(f.hole, b.width() * 0.06));
    p.drawLine(At(b, 0.27, 0.22), At(b, 0.55, 0.22));
    p.drawLine(At(b, 0.27, 0.34), At(b, 0.62, 0.34));
    p.setPen(Qt::NoPen);
    p.setBrush(f.hole);
    const double base = 0.86;
    const double heights[] = {0.2, 0.34, 0.27};
    for (int i = 0; i < 3; ++i) {
        // Fractions grow downwards, so a bar's top is the base minus its height: the middle one
        // runs from 0.52 to 0.86.
        const double x = 0.27 + i * 0.16;
        p.drawRect(Part(b, x, base - heights[i], x + 0.11, base));
    }
}

// Restore Default: a turning arrow.
void DrawRestore(QPainter& p, const QRectF& b, const Face& f) {
    // Starts at the lower right, turns 290 degrees counter-clockwise and ends at 220, leaving a
    // 70-degree gap at the bottom for the arrowhead.
    DrawArcArrow(p, At(b, 0.5, 0.52), b.width() * 0.34, -70, 290, b.width() * 0.14, f.ink);
}

void DrawBarChart(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(f.ink);
    const double heights[] = {0.42, 0.66, 0.52, 0.86};
    for (int i = 0; i < 4; ++i) {
        // Steps of 0.2 with bars 0.14 wide leave gaps of 0.06, and the last bar ends at 0.9, short
        // of the axis end.
        const double x = 0.16 + i * 0.2;
        p.drawRoundedRect(Part(b, x, 0.9 - heights[i], x + 0.14, 0.9), 1.0, 1.0);
    }
    p.setPen(Stroke(f.ink, b.height() * 0.07));
    p.drawLine(At(b, 0.04, 0.02), At(b, 0.04, 0.98));
    p.drawLine(At(b, 0.04, 0.98), At(b, 0.98, 0.98));
}

// Line glyphs of the top bar, drawn in the face's ink.
void DrawFolderLine(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(FolderBack(b));
    // The front needs a fill, or the back's outline would show through it.
    p.setBrush(Mix(f.ink, f.hole, 0.75));
    p.drawPath(FolderFront(b));
}

void DrawTutorial(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Part(b, 0.04, 0.06, 0.96, 0.72), 2.5, 2.5);
    p.drawLine(At(b, 0.5, 0.72), At(b, 0.5, 0.88));
    p.drawLine(At(b, 0.28, 0.92), At(b, 0.72, 0.92));
    p.setPen(Stroke(f.ink, 1.2));
    p.setBrush(f.ink);
    p.drawPath(Polygon(b, {{0.42, 0.22}, {0.42, 0.56}, {0.66, 0.39}}));
}

void DrawGlobe(QPainter& p, const QRectF& b, const Face& f) {
    const QPointF c = b.center();
    const double r = std::min(b.width(), b.height()) * 0.46;
    p.setPen(Stroke(f.ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(Stroke(f.ink, 1.5));
    p.drawEllipse(c, r * 0.42, r);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    for (double t : {-0.52, 0.52}) {
        // Half the chord at height y, by Pythagoras, cut to 94% so the round line ends stay off
        // the rim. With r at 11.04, y is 5.74 and half is 8.86. The factor t must stay within -1
        // to 1, or the root has no real value.
        const double y = r * t, half = std::sqrt(r * r - y * y) * 0.94;
        p.drawLine(QPointF(c.x() - half, c.y() + y), QPointF(c.x() + half, c.y() + y));
    }
}

void DrawBook(QPainter& p, const QRectF& b, const Face& f) {
    p.setPen(Stroke(f.ink, 2.0));
    p.setBrush(Qt::NoBrush);
    // Draws both pages from one outline mirrored about the spine at 0.5: x(0.46) is 0.04 for the
    // left page and 0.96 for the right.
    for (int side : {-1, 1}) {
        const auto x = [side](double v) { return 0.5 + side * v; };
        QPainterPath page;
        page.moveTo(At(b, 0.5, 0.2));
        page.cubicTo(At(b, x(0.16), 0.08), At(b, x(0.32), 0.08), At(b, x(0.46), 0.14));
        page.lineTo(At(b, x(0.46), 0.86));
        page.cubicTo(At(b, x(0.32), 0.8), At(b, x(0.16), 0.8), At(b, 0.5, 0.92));
        page.closeSubpath();
        p.drawPath(page);
    }
    p.setPen(Stroke(f.ink, 1.0));
    for (int side : {-1, 1})
        for (double y : {0.34, 0.48, 0.62})
            p.drawLine(At(b, 0.5 + side * 0.12, y), At(b, 0.5 + side * 0.34, y - 0.03));
}

void DrawPower(QPainter& p, const QRectF& b, const Face& f) {
    const QPointF c = At(b, 0.5, 0.54);
    const double r = std::min(b.width(), b.height()) * 0.4;
    QPainterPath arc;
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // From 55 degrees clockwise by 290 the arc ends at 125, so the gap is 70 degrees wide and
    // centred on the top, where the upright bar passes.
    arc.arcMoveTo(circle, 55);
    arc.arcTo(circle, 55, -290);
    p.setPen(Stroke(f.ink, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.drawLine(At(b, 0.5, 0.06), At(b, 0.5, 0.5));
}

Glyph Magnifier(bool plus) {
    // The option is captured by value, so the glyph stays valid after this call returns.
    return [plus](QPainter& p, const QRectF& b, const Face& f) { DrawMagnifier(p, b, f, plus); };
}

Glyph Arrow(bool right) {
    return [right](QPainter& p, const QRectF& b, const Face& f) { DrawArrow(p, b, f, right); };
}

Glyph GridEdit(bool column, bool add) {
    return [column, add](QPainter& p, const QRectF& b, const Face& f) { DrawGridEdit(p, b, f, column, add); };
}

Glyph RingedSign(const QString& sign) {
    return [sign](QPainter& p, const QRectF& b, const Face& f) { DrawRingedSign(p, b, f, sign); };
}

}  // namespace skins
