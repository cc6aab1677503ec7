/*
 * Paints the data-source icons with plain painter calls, each scaled to fit the rectangle it is
 * given. The public functions choose proportions and colours, and hand the shared shapes
 * (cylinder, sheet of paper, pencil, ruled table) to the helpers in the unnamed namespace. Later
 * shapes cover earlier ones, so the order of calls is the stacking order: shadow, body, then
 * detail. Pen and brush are left changed on return, so each shape sets its own before drawing.
 * Outlines follow the rectangle, but pen widths and many small details have fixed sizes in painter
 * units.
 */
#include "skins/SourceIcons.h"

#include "skins/Glyphs.h"
#include <QLinearGradient>

namespace skins {

namespace {

// A cylinder standing for a database, in the given colour.
void DrawCylinder(QPainter& p, const QRectF& b, const QColor& colour) {
    // Half the height of the lid ellipse. At a height of 100 it is 13, so the lid takes the top 26
    // and the straight sides run from 13 to 87.
    const double lid = b.height() * 0.13;
    QPainterPath body;
    body.moveTo(b.left(), b.top() + lid);
    body.lineTo(b.left(), b.bottom() - lid);
    // Qt counts angles anticlockwise from three o'clock, so 180 plus a sweep of 180 runs from the
    // left side through the bottom to the right, giving the base its downward bulge.
    body.arcTo(QRectF(b.left(), b.bottom() - 2 * lid, b.width(), 2 * lid), 180, 180);
    body.lineTo(b.right(), b.top() + lid);
    body.closeSubpath();
    QLinearGradient side(b.left(), 0, b.right(), 0);
    side.setColorAt(0, colour.darker(125));
    side.setColorAt(0.35, colour.lighter(125));
    side.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(200), 1.0));
    p.setBrush(side);
    p.drawPath(body);
    p.setPen(QPen(colour.darker(170), 1.2));
    p.setBrush(Qt::NoBrush);
    // Fractions of the straight side. At a height of 100 the bands meet the sides at 39.64 and
    // 58.88, and sag 13 below that in the middle, parallel to the base.
    for (double t : {0.36, 0.62}) {
        const double y = b.top() + lid + (b.height() - 2 * lid) * t;
        QPainterPath band;
        // Starts the path on the arc itself; without it arcTo would first draw a line from the
        // path's origin.
        band.arcMoveTo(QRectF(b.left(), y - lid, b.width(), 2 * lid), 180);
        band.arcTo(QRectF(b.left(), y - lid, b.width(), 2 * lid), 180, 180);
        p.drawPath(band);
    }
    // The lid goes on last, to hide the straight edge that closes the body at the top.
    p.setPen(QPen(colour.darker(200), 1.0));
    p.setBrush(colour.lighter(150));
    p.drawEllipse(QRectF(b.left(), b.top(), b.width(), 2 * lid));
}

// A sheet of paper for the file icons, light grey on the dark tile.
void DrawPaper(QPainter& p, const QRectF& page) {
    Face paper;
    paper.ink = QColor(0xF2, 0xF2, 0xF2);
    paper.hole = QColor(0x9A, 0x9A, 0x9A);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(PagePath(page.translated(1.2, 1.5)));
    DrawPage(p, page, paper);
}

// Draws along the x axis with the tip at the origin, then lets the rotation point the other end up
// and to the right. The parts must add up to the length: with length 24.8 and width 6.8 the cone
// ends at 8.16, the shaft at 15.28, the metal band at 18.68 and the rubber at 24.8. The length
// must exceed 2.6 widths, or nothing is left for the shaft.
void DrawPencil(QPainter& p, const QPointF& tip, double length, double width) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 0.9));
    const double cone = width * 1.2;
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(cone, -width / 2);
    point.lineTo(cone, width / 2);
    point.closeSubpath();
    p.setBrush(QColor(0xE8, 0xC9, 0x9B));
    p.drawPath(point);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(cone * 0.35, -width * 0.18), QPointF(cone * 0.35, width * 0.18)}));
    p.setBrush(kAmber);
    p.drawRect(QRectF(cone, -width / 2, length - cone - width * 1.4, width));
    p.setBrush(QColor(0xB8, 0xB8, 0xB8));
    p.drawRect(QRectF(length - width * 1.4, -width / 2, width * 0.5, width));
    p.setBrush(QColor(0xE8, 0x7D, 0x8A));
    p.drawRoundedRect(QRectF(length - width * 0.9, -width / 2, width * 0.9, width), 1.5, 1.5);
    p.restore();
}

// A table on a sheet: paper, a coloured header row, an optionally shaded
// first column, rules and a border, with a soft shadow.
struct RuledSheet {
    // Both must be at least 1, as the cell size is found by dividing by them. The callers fill
    // this struct by position, so reordering the colours would swap them without an error.
    int columns, rows;
    QColor paper, header, rule, border;
    QColor firstColumn;  // invalid: not shaded
};

void DrawRuledSheet(QPainter& p, const QRectF& sheet, const RuledSheet& s) {
    const double cw = sheet.width() / s.columns, ch = sheet.height() / s.rows;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(sheet.translated(1.2, 1.5), 2, 2);
    p.setBrush(s.paper);
    p.drawRoundedRect(sheet, 2, 2);
    p.setBrush(s.header);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), ch));
    if (s.firstColumn.isValid()) {
        p.setBrush(s.firstColumn);
        p.drawRect(QRectF(sheet.left(), sheet.top() + ch, cw, sheet.height() - ch));
    }
    p.setPen(QPen(s.rule, 1.0));
    // Column rules start below the header, which stays one unbroken strip.
    for (int i = 1; i < s.columns; ++i)
        p.drawLine(QPointF(sheet.left() + i * cw, sheet.top() + ch), QPointF(sheet.left() + i * cw, sheet.bottom()));
    // Starts at 2 because the header's lower edge already marks the first row boundary.
    for (int i = 2; i < s.rows; ++i)
        p.drawLine(QPointF(sheet.left(), sheet.top() + i * ch), QPointF(sheet.right(), sheet.top() + i * ch));
    // The border comes last so that the header and column fills can't cover its inner half.
    p.setPen(QPen(s.border, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sheet, 2, 2);
}

}  // namespace

void DrawServer(QPainter& p, const QRectF& b) {
    const QColor metal(0x6E, 0x80, 0x96);
    for (int i = 0; i < 3; ++i) {
        // A step of 0.33 with a height of 0.29 leaves a gap of 0.04 between slabs, and the third
        // ends at 0.95 of the height.
        const QRectF slab(b.left() + b.width() * 0.1, b.top() + i * b.height() * 0.33, b.width() * 0.8,
                          b.height() * 0.29);
        // Gradient points are in painter coordinates, not relative to the shape, so each slab
        // needs its own.
        QLinearGradient g(0, slab.top(), 0, slab.bottom());
        g.setColorAt(0, metal.lighter(130));
        g.setColorAt(1, metal.darker(125));
        p.setPen(QPen(metal.darker(210), 1.0));
        p.setBrush(g);
        p.drawRoundedRect(slab, 2.5, 2.5);
        const double cy = slab.center().y();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5B, 0xE0, 0x72));
        p.drawEllipse(QPointF(slab.left() + 5.5, cy), 1.8, 1.8);
        p.setBrush(kAmber);
        p.drawEllipse(QPointF(slab.left() + 10.5, cy), 1.8, 1.8);
        p.setPen(QPen(metal.darker(190), 1.2));
        for (int k = 0; k < 4; ++k) {
            // Vents are placed from the right edge and the lights from the left, both at fixed
            // distances, so they need a slab about 28 units wide to stay apart.
            const double x = slab.right() - 5 - k * 3.4;
            p.drawLine(QPointF(x, cy - 2.6), QPointF(x, cy + 2.6));
        }
    }
}

void DrawDatabaseFile(QPainter& p, const QRectF& b) {
    DrawPaper(p, Part(b, 0.14, 0.0, 0.72, 0.94));
    // Drawn after the paper so that the cylinder stands in front of it.
    DrawCylinder(p, Part(b, 0.46, 0.38, 0.9, 1.0), QColor(0xB0, 0x41, 0x5E));
}

void DrawSpreadsheet(QPainter& p, const QRectF& b) {
    const QRectF sheet = Part(b, 0.08, 0.04, 0.92, 0.96);
    const QColor green(0x2E, 0x9D, 0x57);
    const RuledSheet ruled{4, 5, QColor(0xF4, 0xF7, 0xF4), green, QColor(0x8F, 0xB9, 0x9C), green.darker(140),
                           QColor(0xCF, 0xEB, 0xD8)};
    DrawRuledSheet(p, sheet, ruled);
    // white column dividers in the header row
    const double cw = sheet.width() / ruled.columns, ch = sheet.height() / ruled.rows;
    // The cell size repeats the sum in DrawRuledSheet, so these dividers line up with the rules
    // below the header. They stop 2 units short of its top and bottom.
    p.setPen(QPen(Qt::white, 1.0));
    for (int i = 1; i < ruled.columns; ++i)
        p.drawLine(QPointF(sheet.left() + i * cw, sheet.top() + 2), QPointF(sheet.left() + i * cw, sheet.top() + ch - 2));
}

void DrawDelimitedFile(QPainter& p, const QRectF& b) {
    const QRectF page = Part(b, 0.16, 0.0, 0.84, 1.0);
    DrawPaper(p, page);
    const QColor text(0x5A, 0x61, 0x6A), comma(0xE0, 0x7A, 0x1F);
    // Word lengths in painter units, one line of text per row. With the 3.5 margin and two commas
    // of 6 each, the first row ends at 30 from the page's left edge, plus 1.3 for the round cap.
    const double widths[3][3] = {{5.5, 4.0, 5.0}, {4.0, 6.0, 3.5}, {6.0, 3.5, 4.5}};
    for (int row = 0; row < 3; ++row) {
        const double y = page.top() + page.height() * (0.42 + row * 0.2);
        double x = page.left() + 3.5;
        for (int c = 0; c < 3; ++c) {
            // Set again for each word, because the comma before it changed the pen.
            p.setPen(QPen(text, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, y), QPointF(x + widths[row][c], y));
            x += widths[row][c];
            if (c < 2) {
                // a comma: a dot on the line with a tail below it
                const QPointF dot(x + 3.0, y + 0.6);
                p.setPen(Qt::NoPen);
                p.setBrush(comma);
                p.drawEllipse(dot, 1.6, 1.6);
                p.setPen(QPen(comma, 1.4, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(dot + QPointF(1.1, 0.6), dot + QPointF(-0.8, 3.6));
                // The dot sits in the middle of this gap of 6. The round caps of the words reach
                // 1.3 into it from both sides, leaving 1.3 to 4.7, and the dot fills 1.4 to 4.6.
                x += 6.0;
            }
        }
    }
}

void DrawHandGrid(QPainter& p, const QRectF& b) {
    const QRectF sheet = Part(b, 0.04, 0.04, 0.8, 0.86);
    // The empty last colour is an invalid QColor, which leaves the first column unshaded.
    const RuledSheet ruled{3, 4, QColor(0xF4, 0xF6, 0xF9), kBlue, QColor(0x9C, 0xB4, 0xCC), kBlue.darker(150), {}};
    DrawRuledSheet(p, sheet, ruled);
    const double cw = sheet.width() / ruled.columns, ch = sheet.height() / ruled.rows;
    // a hand-typed figure in the first cell
    p.setPen(QPen(QColor(0x44, 0x4C, 0x56), 2.0, Qt::SolidLine, Qt::FlatCap));
    // Row 0 is the header, so 1.5 and 2.5 are the middles of the first two rows beneath it.
    p.drawLine(QPointF(sheet.left() + 3, sheet.top() + ch * 1.5), QPointF(sheet.left() + cw - 3, sheet.top() + ch * 1.5));
    p.drawLine(QPointF(sheet.left() + 3, sheet.top() + ch * 2.5),
               QPointF(sheet.left() + cw * 0.7, sheet.top() + ch * 2.5));
    DrawPencil(p, At(b, 0.5, 0.78), b.width() * 0.62, b.width() * 0.17);
}

void DrawDatabase(QPainter& p, const QRectF& b) {
    DrawCylinder(p, Part(b, 0.2, 0.0, 0.8, 1.0), kRed);
}

}  // namespace skins
