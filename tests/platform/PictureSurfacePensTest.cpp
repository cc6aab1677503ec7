/*
 * Draws lines, boxes, ellipses and flood fills on small pages and checks the resulting pixels.
 * Count gives the number of pixels of one colour, Extent the smallest rectangle around those that
 * differ from white or another given colour. Both read the persistent image, so a drawing made
 * with AutoRedraw off does not reach them. The XOR shapes share one parameterised test over a
 * patterned page; the other tests start on white pages of their own.
 */
#include "platform/drawing/Colors.h"
#include "platform/picture/PictureSurface.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <functional>
#include <string>

using namespace platform;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
// A drawing call takes this order, but Image() reads the same red back as qRgb(255, 0, 0), so that
// is what the tests count. Point answers in the stored order again.
constexpr int32_t kRed = 0x0000FF;  // as stored: red in the low byte

// A small page in pixels with persistent drawing on, as the painting tools use it.
struct Page : PictureSurface {
    explicit Page(QSize size = QSize(60, 40)) : PictureSurface(size) {
        SetScaleMode(vbPixels);
        SetAutoRedraw(true);
    }
    int Count(QRgb colour) const {
        int n = 0;
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x) n += Image().pixel(x, y) == colour;
        return n;
    }
    // Starts from a null rectangle, which a union ignores, so a page with no differing pixel gives
    // a null box and not one stretched to (0,0).
    QRect Extent(QRgb unlike = kWhite) const {
        QRect box;
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x)
                if (Image().pixel(x, y) != unlike) box |= QRect(x, y, 1, 1);
        return box;
    }
};

// A page with something under the band, so the XOR pen meets more than white.
Page Patterned() {
    Page page;
    QImage picture(page.PixelSize(), QImage::Format_RGB32);
    // On 60 x 40 pixels the first two channels peak at 59 * 4 = 236 and 39 * 6 = 234, so they
    // never leave the byte; only the product needs the modulo.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 4, y * 6, (x * y) % 256));
    page.SetPicture(picture);
    return page;
}

struct BandCase {
    const char* name;
    int width;
    std::function<void(PictureSurface&)> draw;
};

// GoogleTest finds this by the argument's namespace and prints the name when a case fails.
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class XorBandTest : public ::testing::TestWithParam<BandCase> {};

}  // namespace

// The rubber band of the line, arrow, box and ellipse tools: drawn a second
// time with the XOR pen it must give back the very bytes it covered.
TEST_P(XorBandTest, DrawnTwiceRestoresTheBytes) {
    const BandCase& c = GetParam();
    Page page = Patterned();
    // A deep copy, so that later drawing cannot change the reference too.
    const QImage before = page.Image().copy();
    page.DrawMode = 7;
    page.DrawWidth = c.width;
    // With all colour bits set, XOR flips every bit beneath the pen, and a second pass flips it
    // back. A pixel touched an even number of times within one pass would show no band.
    page.ForeColor = 0xFFFFFF;
    c.draw(page);
    // Without this check a shape that draws nothing would pass the comparison below.
    EXPECT_NE(page.Image(), before) << "the band shows";
    c.draw(page);
    EXPECT_EQ(page.Image(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, XorBandTest,
    ::testing::Values(BandCase{"ThinDiagonalLine", 1, [](PictureSurface& s) { s.Line(3, 4, 50, 31); }},
                      BandCase{"WideLine", 7, [](PictureSurface& s) { s.Line(50, 5, 8, 30); }},
                      BandCase{"ZeroLengthLine", 4, [](PictureSurface& s) { s.Line(20, 20, 20, 20); }},
                      BandCase{"LineLeavingThePage", 3, [](PictureSurface& s) { s.Line(-10, 5, 80, 50); }},
                      BandCase{"WideBox", 5, [](PictureSurface& s) { s.Box(40, 30, 10, 6); }},
                      BandCase{"ThinBox", 1, [](PictureSurface& s) { s.Box(10, 6, 40, 30); }},
                      BandCase{"Ellipse", 3, [](PictureSurface& s) { s.Circle(30, 20, 20, 0.5); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSurfacePens, WidePenDrawsItsWidthAcrossTheLine) {
    Page page;
    page.ForeColor = kRed;
    page.DrawWidth = 10;
    page.Line(10, 20, 50, 20);
    int across = 0;
    // Column 30 is midway between the ends at 10 and 50, so the shape of the line's ends does not
    // affect the count.
    for (int y = 0; y < 40; ++y) across += page.Image().pixel(30, y) != kWhite;
    EXPECT_EQ(across, 10);

    Page thin;
    thin.Line(10, 20, 50, 20);
    EXPECT_EQ(thin.Extent(), QRect(QPoint(10, 20), QPoint(50, 20))) << "both ends included, one pixel wide";
}

TEST(PictureSurfacePens, CopyPenAndInvertModes) {
    Page page;
    page.ForeColor = kRed;
    page.Line(5, 5, 5, 9);
    EXPECT_EQ(page.Count(qRgb(255, 0, 0)), 5);
    page.DrawMode = 6;
    // Inverting takes the colour from the page, not from ForeColor: (255,0,0) becomes (0,255,255)
    // on the same five pixels, y = 5 to 9.
    page.Line(5, 5, 5, 9);
    EXPECT_EQ(page.Count(qRgb(0, 255, 255)), 5) << "inverted red is cyan";
}

TEST(PictureSurfacePens, FilledBoxCoversItsCornersInclusive) {
    Page page;
    page.DrawMode = 7;  // the fill ignores the pen mode
    // Corners (12,7) and (17,12) both belong to the box, giving 6 x 6 = 36 pixels. Had the XOR
    // mode applied, red on white would have come out cyan.
    page.FilledBox(12, 7, 12 + 6 - 1, 7 + 6 - 1, kRed);
    EXPECT_EQ(page.Extent(), QRect(12, 7, 6, 6));
    EXPECT_EQ(page.Count(qRgb(255, 0, 0)), 36);
    EXPECT_EQ(page.ChangedArea(), QRect(12, 7, 6, 6));
    page.FilledBox(55, 35, 70, 50, kRed);
    // Only the latest drawing is reported, not its union with the first box: columns 55 to 59 and
    // rows 35 to 39 remain.
    EXPECT_EQ(page.ChangedArea(), QRect(55, 35, 5, 5)) << "clipped to the page";
}

TEST(PictureSurfacePens, EllipseIsInscribedInItsBox) {
    // Box (10,10)-(50,30): centre (30,20), radius 20 across, aspect 0.5.
    Page page;
    page.Circle(30, 20, 20, 0.5);
    EXPECT_EQ(page.Extent(), QRect(QPoint(10, 10), QPoint(50, 30)));
    // Aspect above 1: the radius is the vertical semi-axis.
    Page tall;
    // The horizontal semi-axis is then 10 / 2.0 = 5, hence columns 25 to 35 and rows 10 to 30.
    tall.Circle(30, 20, 10, 2.0);
    EXPECT_EQ(tall.Extent(), QRect(QPoint(25, 10), QPoint(35, 30)));
}

TEST(PictureSurfacePens, FloodFillTakesTheConnectedAreaOfOneColour) {
    Page page;
    page.Box(10, 10, 30, 30);  // black frame
    page.FloodFill(20, 20, kRed);
    // The frame lies on 10 and 30, so the inside runs from 11 to 29, which is 19 pixels each way.
    EXPECT_EQ(page.Count(qRgb(255, 0, 0)), 19 * 19) << "stops at the frame";
    EXPECT_EQ(page.ChangedArea(), QRect(11, 11, 19, 19));

    const QImage filled = page.Image().copy();
    page.FloodFill(20, 20, kRed);
    EXPECT_EQ(page.Image(), filled) << "its own colour: nothing";
    page.FloodFill(-1, 5, kRed);
    // Columns run from 0 to 59, so -1 and 60 are the nearest misses on either side.
    page.FloodFill(60, 5, kRed);
    EXPECT_EQ(page.Image(), filled) << "outside the page: nothing";
}

TEST(PictureSurfacePens, FloodFillDoesNotLeakThroughADiagonal) {
    // A thin diagonal line is a wall for a 4-connected fill.
    Page page(QSize(20, 20));
    page.Line(0, 19, 19, 0);
    page.FloodFill(0, 0, kRed);
    const int above = page.Count(qRgb(255, 0, 0));
    // The line holds the pixels with x + y = 19. Above it the rows have 19, 18, down to 1 pixels,
    // 190 in all; a fill that also stepped diagonally would slip through.
    EXPECT_EQ(above, 19 * 20 / 2);
    EXPECT_EQ(page.Image().pixel(19, 19), kWhite);
    EXPECT_EQ(page.Point(0, 0), kRed);
    EXPECT_EQ(page.Point(99, 0), -1);
}

TEST(PictureSurfacePens, ScreenLayerTakesTheDrawingWithPersistenceOff) {
    Page page;
    page.SetAutoRedraw(false);
    page.Line(1, 1, 20, 1);
    EXPECT_EQ(page.Count(0xFF000000), 0) << "the persistent image is untouched";
    // Shows that the line was drawn at all, which the zero count alone would not.
    EXPECT_NE(page.Screen().pixel(10, 1), kWhite);
}
