// Shapes: the ellipse, the polygon, the three lines and the rectangle, as
// path operators in points with y measured up from the page's bottom.
#include "output/pdf/ozkPDF.h"

#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace output {

namespace {

constexpr int64_t kWhite = 0xFFFFFF;

// The painting operators of the draw mode: for paths (ellipse, polygon) and
// for rectangles.
struct PaintOperators {
    const char* path;
    const char* rectangle;
};

PaintOperators PaintFor(const QByteArray& drawMode) {
    if (drawMode == "D") return {"h f", "f"};
    if (drawMode == "DB") return {"B", "B"};
    return {"s", "s"};
}

}  // namespace

void ozkPDF::AppendContent(const QByteArray& line) {
    sContent << line;
    sContent.EndLine();
}

void ozkPDF::AppendContent(const char* line) {
    sContent << line;
    sContent.EndLine();
}

void ozkPDF::AppendContent(const pdf::ContentBuffer& line) {
    sContent << line;
    sContent.EndLine();
}

// A point in user units as the page content writes it: x, a blank, y.
void ozkPDF::AppendPoint(pdf::ContentBuffer& out, double x, double y) const {
    out << pdf::Fixed{x * in_K, 2} << ' ' << pdf::Fixed{CurrentPageHeight() - y * in_K, 2};
}

// The painting line: the line width in points, " w " and the operator.
void ozkPDF::AppendPaintLine(const char* paintOperator) {
    sContent << pdf::Fixed{in_LineWidth * in_K, 2} << " w " << paintOperator;
    sContent.EndLine();
}

// Filling uses the draw colour, stroking the line colour.
void ozkPDF::AppendDrawModeColors() {
    if (sDrawMode == "D") {
        AppendContent(sDrawColorOp);
    } else if (sDrawMode == "DB") {
        AppendContent(sDrawColorOp);
        AppendContent(sLineColorOp);
    } else {
        AppendContent(sLineColorOp);
    }
}

// A Bezier curve through two control points to an end point, in user units.
void ozkPDF::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    AppendPoint(sContent, x1, y1);
    sContent << ' ';
    AppendPoint(sContent, x2, y2);
    sContent << ' ';
    AppendPoint(sContent, x3, y3);
    sContent << " c";
    sContent.EndLine();
}

void ozkPDF::PathMoveTo(double x, double y) {
    AppendPoint(sContent, x, y);
    sContent << " m";
    sContent.EndLine();
}

void ozkPDF::PathLineTo(double x, double y) {
    AppendPoint(sContent, x, y);
    sContent << " l";
    sContent.EndLine();
}

// The ellipse inscribed in the box at (X, Y), rx wide and ry high (ry 0: a
// circle), as four curves clockwise from the left end of its axis.
void ozkPDF::PDFDrawEllipse(double X, double Y, double rx, double ry, const QString& URLLink) {
    if (ry == 0) ry = rx;
    if (!URLLink.isEmpty()) CurrentWidths();  // the link's area is measured: fail before drawing
    const double a = rx / 2;
    const double b = ry / 2;
    const double cx = X + a;
    const double cy = Y + b;
    const double ac = a * 11 / 20;
    const double bc = b * 11 / 20;
    const PaintOperators paint = PaintFor(sDrawMode);

    AppendDrawModeColors();
    AppendContent(sDashOp);
    PathMoveTo(X, cy);
    CurveTo(X, cy - bc, cx - ac, Y, cx, Y);
    CurveTo(cx + ac, Y, X + rx, cy - bc, X + rx, cy);
    CurveTo(X + rx, cy + bc, cx + ac, Y + ry, cx, Y + ry);
    CurveTo(cx - ac, Y + ry, X, cy + bc, X, cy);
    AppendPaintLine(paint.path);
    PDFSetTextColor(QVariant::fromValue<qlonglong>(kWhite));

    sLinkLabel = "LINK";
    sLinkKind = LinkKind::Ellipse;
    AttachLink(URLLink, LinkKind::Ellipse, std::floor(X - a), std::floor(cy - bc));
    sLinkKind = LinkKind::None;
    in_X = X;
    in_Y = cy;
}

// A closed polygon through the corners x0, y0, x1, y1, ...
void ozkPDF::PDFDrawPolygon(const std::vector<double>& corners) {
    if (corners.empty() || corners.size() % 2 != 0) {
        throw pdf::PdfPolygonError(
            QStringLiteral("A polygon needs pairs of x and y, got %1 numbers").arg(corners.size()));
    }
    const PaintOperators paint = PaintFor(sDrawMode);
    AppendDrawModeColors();
    AppendContent("%DEBUT_POLY/%");
    AppendContent(sDashOp);
    PathMoveTo(corners[0], corners[1]);
    for (size_t i = 2; i + 1 < corners.size(); i += 2) PathLineTo(corners[i], corners[i + 1]);
    PathLineTo(corners[0], corners[1]);
    AppendPaintLine(paint.path);
    AppendContent("%FIN_POLY/%");
}

// After a horizontal or vertical line the fill colour follows the line
// colour ("1 0 0 RG" gives "1 0 0 rg", "0 G" gives "0 g").
void ozkPDF::FollowFillWithLineColor() {
    if (sLineColorOp.isEmpty()) return;
    QByteArray fill = sLineColorOp;
    if (fill.endsWith("RG")) {
        fill.chop(2);
        fill += "rg";
    } else {
        fill.chop(1);
        fill += 'g';
    }
    sDrawColorOp = fill;
}

void ozkPDF::StraightLine(const char* tag, double x1, double y1, double x2, double y2) {
    AppendContent(QByteArray("%DEBUT_") + tag + "/%");
    AppendContent(sDashOp);
    PathMoveTo(x1, y1);
    PathLineTo(x2, y2);
    AppendContent(sLineColorOp);
    AppendPaintLine("S");
    AppendContent(QByteArray("%FIN_") + tag + "/%");
}

void ozkPDF::PDFDrawLineHor(double X, double Y, double w) {
    FollowFillWithLineColor();
    StraightLine("LNH", X, Y, X + w, Y);
    in_X = X + w;
    in_Y = Y;
}

void ozkPDF::PDFDrawLineVer(double X, double Y, double h) {
    FollowFillWithLineColor();
    StraightLine("LNV", X, Y, X, Y + h);
    in_X = X;
    in_Y = Y + h;
}

void ozkPDF::PDFDrawLine(double X1, double Y1, double X2, double Y2) {
    StraightLine("LN", X1, Y1, X2, Y2);
    in_X = std::max(X1, X2);
    in_Y = std::max(Y1, Y2);
}

void ozkPDF::PDFDrawRectangle(double X, double Y, double w, double h, const QString& URLLink) {
    const PaintOperators paint = PaintFor(sDrawMode);
    AppendContent("%DEBUT_RECT/%");
    AppendDrawModeColors();
    AppendContent(sDashOp);
    AppendPoint(sContent, X, Y);
    sContent << ' ' << pdf::Fixed{w * in_K, 2} << ' ' << pdf::Fixed{-(h * in_K), 2} << " re " << paint.rectangle;
    sContent.EndLine();
    AppendPaintLine("S");
    PDFSetTextColor(QVariant::fromValue<qlonglong>(kWhite));

    sLinkLabel = "LINK";
    sLinkKind = LinkKind::Rectangle;
    in_LinkRectWidth = pdf::RoundHalfEven(w);
    AttachLink(URLLink, LinkKind::Rectangle, std::floor(X + 5), std::floor(Y + h / 2));
    AppendContent("%FIN_RECT/%");
    sLinkKind = LinkKind::None;
    in_X = X;
    in_Y = Y + h;
}

}  // namespace output
