/*
 * Paints the canvas's button, tool and frame pictures in code, so no picture file is read here.
 * Buttons and tools are drawn with coordinates on a 30 by 30 grid, which Canvas30 scales to the
 * pixel size asked for. Each call builds its own Canvas30, draws one case of the switch, ends the
 * painter and returns the image, so calls share nothing but the constant colours. The pen and
 * brush stay set between drawing calls, so the order of steps within a case decides how each shape
 * looks. The frame tile is the exception: it is drawn directly in pixels.
 */
#include "canvas/DesignPictures.h"

#include "platform/files/ProgramFolder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <tuple>

namespace canvas {

namespace {

const QColor kPanel(0x33, 0x33, 0x33);
const QColor kInk(0xF2, 0xF2, 0xF2);
const QColor kGreen(0x3C, 0xC8, 0x5A);
const QColor kRed(0xE8, 0x4A, 0x3F);
const QColor kAmber(0xF2, 0xB6, 0x3C);
const QColor kBlue(0x4A, 0x9C, 0xE8);

// A painter over a square picture laid out on a 30 x 30 grid.
struct Canvas30 {
    // Declared before the painter, so it is destroyed after it: the painter must not outlive the
    // image it draws on.
    QImage image;
    QPainter p;
    explicit Canvas30(int pixels, const QColor& background) : image(pixels, pixels, QImage::Format_ARGB32) {
        image.fill(background);
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Scales pen widths along with the shapes: at 22 pixels the factor is about 0.73, so a pen
        // of width 2 comes out near 1.5 pixels.
        p.scale(pixels / 30.0, pixels / 30.0);
    }
    // The width is in grid units. Round caps and joins keep the open ends and corners of thick
    // strokes from looking cut off.
    QPen pen(const QColor& c, double width = 2) {
        QPen pen(c, width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
};

// Draws a sheet with its top right corner cut from (19, 4) to (24, 9), then the fold over the cut.
// It leaves its pen and brush set on the painter, so a caller sets its own before drawing on top.
void page(QPainter& p, const QPen& pen, const QBrush& fill) {
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{7, 4}, {19, 4}, {24, 9}, {24, 26}, {7, 26}}));
    p.drawPolyline(QPolygonF({{19, 4}, {19, 9}, {24, 9}}));
}

// Strokes both diagonals of a square around c with the pen already set; r is half the side, so a
// centre of 15 with r 4.5 runs from 10.5 to 19.5.
void cross(QPainter& p, QPointF c, double r) {
    p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

}  // namespace

QImage DesignButtonPicture(ButtonPicture which, int pixels) {
    // Done and Cancel stand on their own panels; the bar's buttons on the bar.
    const bool onPanel = which == ButtonPicture::Confirm || which == ButtonPicture::UnDone;
    Canvas30 c(pixels, onPanel ? QColor(0, 0, 0, 0) : kPanel);
    QPainter& p = c.p;
    switch (which) {
    case ButtonPicture::New:
        page(p, c.pen(kInk, 1.6), QColor(0x4A, 0x4A, 0x4A));
        p.setPen(c.pen(kGreen, 2.4));
        p.drawLine(QPointF(15.5, 12), QPointF(15.5, 22));
        p.drawLine(QPointF(10.5, 17), QPointF(20.5, 17));
        break;
    case ButtonPicture::Open:
        p.setPen(c.pen(kAmber.darker(130), 1.4));
        p.setBrush(kAmber.darker(115));
        // The back of the folder goes first, so that the lighter front flap drawn next covers its
        // lower part.
        p.drawPolygon(QPolygonF({{4, 8}, {11, 8}, {13, 10}, {25, 10}, {25, 24}, {4, 24}}));
        p.setBrush(kAmber);
        p.drawPolygon(QPolygonF({{4, 24}, {8, 14}, {28, 14}, {25, 24}}));
        break;
    case ButtonPicture::Save:
        p.setPen(c.pen(kInk, 1.6));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(5, 5, 20, 20), 2, 2);
        p.setBrush(kInk);
        p.drawRect(QRectF(10, 5, 10, 7));
        p.setBrush(QColor(0x2A, 0x2A, 0x2A));
        p.drawRect(QRectF(9, 16, 12, 9));
        break;
    case ButtonPicture::Preview:
        page(p, c.pen(kInk, 1.6), QColor(0x4A, 0x4A, 0x4A));
        p.setPen(c.pen(kBlue, 2.4));
        // Partly transparent, so the page drawn before still shows through the lens.
        p.setBrush(QColor(0x33, 0x33, 0x33, 160));
        p.drawEllipse(QPointF(17, 17), 5, 5);
        // Starts on the rim of the lens: 5 units from the centre at 45 degrees is about 3.5 each
        // way, hence 20.5.
        p.drawLine(QPointF(20.5, 20.5), QPointF(26, 26));
        break;
    case ButtonPicture::Report:
        page(p, c.pen(kInk, 1.6), QColor(0x4A, 0x4A, 0x4A));
        // Without an outline the bars keep their exact widths. All three stand on y = 23: 18 + 5,
        // 14 + 9 and 11 + 12.
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        p.drawRect(QRectF(10, 18, 3, 5));
        p.setBrush(kGreen);
        p.drawRect(QRectF(14.5, 14, 3, 9));
        p.setBrush(kBlue);
        p.drawRect(QRectF(19, 11, 3, 12));
        break;
    case ButtonPicture::Clear: {
        p.setPen(c.pen(QColor(0x5A, 0xD0, 0xE0), 2.6));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one
        // starts at 100 degrees and spans 290, ending at 30, which leaves a gap of 70 degrees; the
        // arrowhead below sits at its start.
        p.drawArc(QRectF(6, 6, 18, 18), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5A, 0xD0, 0xE0));
        p.drawPolygon(QPolygonF({{8, 3}, {15.5, 6.5}, {9, 11.5}}));
        break;
    }
    case ButtonPicture::Close:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(15, 15), 11, 11);
        p.setPen(c.pen(Qt::white, 2.6));
        cross(p, {15, 15}, 4.5);
        break;
    case ButtonPicture::Confirm:
        p.setPen(c.pen(kGreen, 3.6));
        p.drawPolyline(QPolygonF({{7, 15.5}, {12.5, 21}, {23, 9}}));
        break;
    case ButtonPicture::UnDone:
        p.setPen(c.pen(kRed, 3.6));
        cross(p, {15, 15}, 7);
        break;
    }
    // Ends painting before the image is copied out, so the returned picture is finished and no
    // longer has an active painter.
    p.end();
    return c.image;
}

// Works as DesignButtonPicture does, but on a transparent ground. A code outside 1 to 11 draws
// nothing and gives a fully transparent picture of the asked size.
QImage DesignToolPicture(int tool, int pixels) {
    Canvas30 c(pixels, QColor(0, 0, 0, 0));
    QPainter& p = c.p;
    const QColor ink(0xE6, 0xE6, 0xE6);
    // The outline pen and empty brush every case starts from; a case that needs a filled shape
    // sets its own brush.
    p.setPen(c.pen(ink, 2));
    p.setBrush(Qt::NoBrush);
    switch (tool) {
    case 1:  // Pointer
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{9, 4}, {9, 24}, {14, 19}, {18, 27}, {21, 25.5}, {17, 18}, {23, 18}}));
        break;
    case 2:  // Move
        p.drawLine(QPointF(15, 4), QPointF(15, 26));
        p.drawLine(QPointF(4, 15), QPointF(26, 15));
        // Each entry is the tip of one arrow followed by the ends of its two barbs, both drawn
        // from the tip.
        for (auto [a, b, d] : {std::tuple{QPointF(15, 4), QPointF(11, 8), QPointF(19, 8)},
                               std::tuple{QPointF(15, 26), QPointF(11, 22), QPointF(19, 22)},
                               std::tuple{QPointF(4, 15), QPointF(8, 11), QPointF(8, 19)},
                               std::tuple{QPointF(26, 15), QPointF(22, 11), QPointF(22, 19)}}) {
            p.drawLine(a, b);
            p.drawLine(a, d);
        }
        break;
    case 3: {  // Draw Text
        QFont font(QStringLiteral("Serif"));
        // Counted in grid units, so the painter's scale applies to the letter too: in a 22 pixel
        // picture it is about 16 pixels high.
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 30, 30), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 4:  // Insert Image
        // Drawn while the brush is still empty, so the frame stays hollow; the hills and the sun
        // after it are filled.
        p.drawRect(QRectF(4, 6, 22, 18));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{6, 22}, {12, 14}, {16, 19}, {19, 16}, {24, 22}}));
        p.drawEllipse(QPointF(20, 11), 2, 2);
        break;
    case 5: {  // Free Hand
        QPainterPath path(QPointF(4, 22));
        path.cubicTo(QPointF(9, 6), QPointF(14, 28), QPointF(19, 12));
        path.cubicTo(QPointF(21, 7), QPointF(25, 8), QPointF(26, 12));
        p.drawPath(path);
        break;
    }
    case 6:  // Erase
        p.setBrush(QColor(0xE8, 0x8A, 0x8A));
        p.drawPolygon(QPolygonF({{5, 19}, {16, 8}, {25, 17}, {16, 26}, {12, 26}}));
        // Runs from the middle of the upper left edge across to the opposite edge, parting the
        // eraser in two.
        p.drawLine(QPointF(10.5, 13.5), QPointF(19.5, 22.5));
        break;
    case 7:  // Draw Line
        p.drawLine(QPointF(5, 25), QPointF(25, 5));
        break;
    case 8:  // Draw Arrow
        p.drawLine(QPointF(5, 25), QPointF(24, 6));
        p.drawPolyline(QPolygonF({{14, 6}, {24, 6}, {24, 16}}));
        break;
    case 9:  // Draw Eclipse
        p.drawEllipse(QRectF(4, 8, 22, 14));
        break;
    case 10:  // Draw Rectangle
        p.drawRect(QRectF(5, 8, 20, 14));
        break;
    case 11:  // Fill Color
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{6, 14}, {14, 6}, {23, 15}, {15, 23}}));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(24.5, 22), 2.5, 3.5);
        break;
    default:
        break;
    }
    p.end();
    return c.image;
}

// Draws diagonals 8 pixels apart in two halves: the first loop fills the upper left, such as (8,
// 0) to (0, 8), the second the lower right, such as (39, 8) to (8, 39).
QImage FrameTilePicture() {
    QImage tile(40, 40, QImage::Format_RGB32);
    tile.fill(QColor(0x40, 0x40, 0x40));
    QPainter p(&tile);
    p.setPen(QColor(0x48, 0x48, 0x48));
    for (int i = 0; i < 40; i += 8) p.drawLine(i, 0, 0, i);
    for (int i = 8; i < 40; i += 8) p.drawLine(39, i, i, 39);
    return tile;
}

}  // namespace canvas
