/*
 * Tests for a drawing surface that keeps a persistent image and a screen layer, for a widget with
 * such a surface, and for helpers that copy images and place controls. The drawing tests set the
 * unit and the persistent flag first, paint a small picture, then read pixels back. The flag
 * decides where a drawing lands: in the image when it is on, on the screen alone when it is off.
 * The placement tests count 15 twips to a pixel and follow positions as the container's unit
 * changes.
 */
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/ImageCopy.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// A 2 x 2 picture with four colours: red, green / blue, yellow.
QImage quad() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 0));
    return image;
}

// The set of distinct pixel values. Smoothing or antialiasing would add in-between colours, so the
// content or size of the set shows whether edges stayed hard.
QSet<QRgb> colours(const QImage& image) {
    QSet<QRgb> set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) set.insert(image.pixel(x, y));
    return set;
}

}  // namespace

struct PaintCase {
    const char* name;
    double x1, y1;
    // Left empty where the call is to use its defaults: without a width and height the picture
    // keeps its natural size, and without source fields the whole picture is painted.
    std::optional<double> w1, h1, x2, y2, w2, h2;
    // Expected colour of the target's pixels (x, y) for x, y in 0..3.
    std::vector<std::vector<char>> rows;  // r g b y, '.' white
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PaintPictureTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintPictureTest, StretchesAndMirrorsWithoutSmoothing) {
    const PaintCase& c = GetParam();
    PictureSurface target(QSize(4, 4));
    target.SetScaleMode(vbPixels);
    target.SetAutoRedraw(true);
    target.PaintPicture(quad(), c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2);
    const std::map<char, QRgb> code{{'r', qRgb(255, 0, 0)},   {'g', qRgb(0, 255, 0)}, {'b', qRgb(0, 0, 255)},
                                    {'y', qRgb(255, 255, 0)}, {'.', kWhite}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.Image().pixel(x, y), code.at(c.rows[y][x])) << c.name << " at " << x << "," << y;
}

// A negative size runs back from the start point: x1 = 2 with a width of -2 covers columns 1 and
// 0, so red, from the picture's left column, lands in column 1 and green in column 0. A negative
// source width reads the source backwards in the same way, from x2 = 2 down to 0. The names become
// part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintPictureTest,
    ::testing::Values(
        PaintCase{"NaturalSize", 1, 1, {}, {}, {}, {}, {}, {}, {{'.', '.', '.', '.'}, {'.', 'r', 'g', '.'}, {'.', 'b', 'y', '.'}, {'.', '.', '.', '.'}}},
        PaintCase{"StretchedTwice", 0, 0, 4, 4, {}, {}, {}, {}, {{'r', 'r', 'g', 'g'}, {'r', 'r', 'g', 'g'}, {'b', 'b', 'y', 'y'}, {'b', 'b', 'y', 'y'}}},
        PaintCase{"NegativeWidthMirrorsLeftRight", 2, 0, -2, 2, {}, {}, {}, {}, {{'g', 'r', '.', '.'}, {'y', 'b', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}}},
        PaintCase{"NegativeHeightMirrorsTopBottom", 0, 2, 2, -2, {}, {}, {}, {}, {{'b', 'y', '.', '.'}, {'r', 'g', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}}},
        PaintCase{"BothNegativeTurnsHalfRound", 4, 4, -4, -4, {}, {}, {}, {}, {{'y', 'y', 'b', 'b'}, {'y', 'y', 'b', 'b'}, {'g', 'g', 'r', 'r'}, {'g', 'g', 'r', 'r'}}},
        PaintCase{"PartOfThePicture", 0, 0, 1, 1, 1, 1, 1, 1, {{'y', '.', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}}},
        PaintCase{"NegativeSourceWidthMirrorsToo", 0, 0, 2, 1, 2, 0, -2, 1, {{'g', 'r', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}, {'.', '.', '.', '.'}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSurface, TwipsArePixelsTimesFifteen) {
    PictureSurface page(QSize(768, 1152));
    EXPECT_EQ(page.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(page.ScaleWidth(), 11520);
    EXPECT_DOUBLE_EQ(page.ScaleHeight(), 17280);
    page.SetAutoRedraw(true);
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    page.PaintPicture(dot, 150, 300);  // twips
    EXPECT_EQ(page.Image().pixel(10, 20), qRgb(0, 0, 0));
    page.SetScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(page.ScaleWidth(), 768);
}

TEST(PictureSurface, PersistentImageAndScreenLayer) {
    PictureSurface box(QSize(4, 4));
    QImage background(4, 4, QImage::Format_RGB32);
    background.fill(qRgb(0, 0, 200));
    box.SetPicture(background);
    box.SetScaleMode(vbPixels);
    const QImage clean = box.Image().copy();

    // Drawn without persistent drawing: on the screen only, gone on refresh.
    box.PaintPicture(quad(), 0, 0);
    EXPECT_EQ(box.Image(), clean);
    EXPECT_EQ(box.Screen().pixel(0, 0), qRgb(255, 0, 0));
    box.Refresh();
    EXPECT_EQ(box.Screen(), clean);

    // Drawn persistently: kept by the image, shown, and survives a clear
    // made with persistent drawing off.
    box.SetAutoRedraw(true);
    box.PaintPicture(quad(), 2, 2);
    const QImage drawn = box.Image().copy();
    EXPECT_EQ(drawn.pixel(2, 2), qRgb(255, 0, 0));
    // With the flag off the next drawing reaches the screen only, and Cls wipes just that: the
    // screen shows the image again, red pixel at (2, 2) included.
    box.SetAutoRedraw(false);
    box.PaintPicture(quad(), 0, 0);
    box.Cls();
    EXPECT_EQ(box.Screen(), drawn);
    EXPECT_EQ(box.Image(), drawn);

    // Clearing with persistent drawing on leaves the picture alone.
    box.SetAutoRedraw(true);
    box.Cls();
    EXPECT_EQ(box.Image(), clean);
    EXPECT_EQ(box.Picture(), background);
}

TEST(PictureSurface, GrowingKeepsTheDrawingAndShowsTheBackColour) {
    PictureSurface box(QSize(2, 2), 0x00FF00);  // green in the colour value layout is 0x00FF00
    box.SetAutoRedraw(true);
    box.SetScaleMode(vbPixels);
    box.PaintPicture(quad(), 0, 0);
    // Growing from 2 x 2 to 3 x 3 must carry the old pixels over. The added row and column take
    // the back colour, so (1, 1) stays yellow and (2, 2) is green.
    box.SetPixelSize(QSize(3, 3));
    EXPECT_EQ(box.Image().pixel(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(box.Image().pixel(2, 2), qRgb(0, 255, 0));
}

TEST(PictureSurface, PrintsLinesWithoutAntialiasing) {
    PictureSurface page(QSize(200, 80));
    page.SetAutoRedraw(true);
    page.Font = QFont(QStringLiteral("Verdana"), 14);
    page.ForeColor = 0x0000FF;  // red
    // In twips, the default unit, so the first line starts 10 pixels in. Print then returns
    // CurrentX to 0 and moves CurrentY down by one line, which puts the second line at the left
    // edge.
    page.CurrentX = 150;
    page.Print(QStringLiteral("Wg"));
    const double secondLine = page.CurrentY;
    EXPECT_GT(secondLine, 0);
    EXPECT_EQ(page.CurrentX, 0);
    page.Print(QStringLiteral("Wg"));
    EXPECT_DOUBLE_EQ(page.CurrentY, 2 * secondLine);
    EXPECT_EQ(colours(page.Image()), (QSet<QRgb>{kWhite, qRgb(255, 0, 0)}));
}

TEST(PictureSurface, StretchingKeepsHardEdges) {
    PictureSurface page(QSize(64, 64));
    page.SetAutoRedraw(true);
    page.SetScaleMode(vbPixels);
    // 63 x 61 is no multiple of 2 x 2, so the colour borders fall inside a pixel, at 31.5 and
    // 30.5. Such a pixel must take one of the neighbouring colours, not a blend.
    page.PaintPicture(quad(), 0, 0, 63, 61);
    EXPECT_EQ(colours(page.Image().copy(0, 0, 63, 61)).size(), 4);
}

TEST(ImageCopy, ReusesTheTargetsPixelsWhenItCan) {
    QImage source = quad();
    QImage target(2, 2, QImage::Format_RGB32);
    target.fill(Qt::black);
    const uchar* memory = target.constBits();
    CopyPixelsInto(source, target);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.constBits(), memory);
    // A target shared with another image gets a copy of its own.
    QImage sharer = target;
    // target and sharer use one buffer at this point, so copying in place would turn sharer white
    // as well.
    source.fill(Qt::white);
    CopyPixelsInto(source, target);
    EXPECT_EQ(target, source);
    EXPECT_EQ(sharer.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(ControlGeometry, ChildrenStandInTheUnitOfTheMoment) {
    QWidget window;
    PictureBox page(&window);
    MoveControl(page, 120, 600, 11520, 17280);
    EXPECT_EQ(page.geometry(), QRect(8, 40, 768, 1152));
    EXPECT_DOUBLE_EQ(ControlLeft(page), 120);

    PictureBox chart(&page);
    chart.SetAutoSize(true);
    // 200 / 15 is 13.33 and 100 / 15 is 6.67. The widget stands on (13, 6), with the fractions
    // dropped, while the exact twips are kept for reading back.
    MoveControl(chart, 200, 100);
    chart.SetPicture(QImage(300, 200, QImage::Format_RGB32));
    // Exact twips, although the box stands on whole pixels and sized itself.
    EXPECT_DOUBLE_EQ(ControlLeft(chart), 200);
    EXPECT_DOUBLE_EQ(ControlTop(chart), 100);
    EXPECT_DOUBLE_EQ(ControlWidth(chart), 4500);
    EXPECT_EQ(chart.pos(), QPoint(13, 6));

    page.SetScaleMode(vbPixels);
    EXPECT_NEAR(ControlLeft(chart), 200.0 / 15, 1e-9);
    EXPECT_DOUBLE_EQ(ControlWidth(chart), 300);
    MoveControl(chart, 40, 20);
    EXPECT_EQ(chart.pos(), QPoint(40, 20));
    page.SetScaleMode(vbTwips);
    EXPECT_DOUBLE_EQ(ControlLeft(chart), 600);

    // Moved by other means: read from where it stands.
    chart.move(10, 10);
    // The widget no longer stands where MoveControl put it, so the kept position must not be used:
    // 10 pixels * 15 = 150.
    EXPECT_DOUBLE_EQ(ControlLeft(chart), 150);
}

TEST(PictureBox, SizesItsSurfaceWhileHiddenAndToItsPicture) {
    PictureBox box;
    // The box is never shown, and Qt holds back the resize event of a hidden widget until it is
    // shown, so the surface cannot wait for that event.
    box.resize(30, 20);
    EXPECT_EQ(box.Image().size(), QSize(30, 20));
    box.SetAutoSize(true);
    box.SetPicture(quad());
    EXPECT_EQ(box.size(), QSize(2, 2));
    EXPECT_EQ(box.Image(), quad());
}

TEST(PictureSurface, InvertedBoxTwiceLeavesThePixelsAndDotsSkipEveryOther) {
    PictureSurface surface(QSize(8, 6));
    surface.SetScaleMode(vbPixels);
    surface.SetAutoRedraw(true);
    surface.PaintPicture(quad(), 0, 0, 8, 6);
    const QImage before = surface.Image();
    surface.DrawMode = 6;
    // Each border pixel must be inverted once. A corner drawn by two sides would be inverted twice
    // and keep its colour.
    surface.Box(6, 4, 1, 1);  // corners in any order
    EXPECT_EQ(surface.Image().pixel(1, 1), before.pixel(1, 1) ^ 0x00FFFFFF);
    EXPECT_EQ(surface.Image().pixel(6, 4), before.pixel(6, 4) ^ 0x00FFFFFF);
    EXPECT_EQ(surface.Image().pixel(3, 2), before.pixel(3, 2));  // inside stays
    surface.Box(1, 1, 6, 4);
    EXPECT_EQ(surface.Image(), before);

    PictureSurface dotted(QSize(8, 6));
    dotted.SetScaleMode(vbPixels);
    dotted.SetAutoRedraw(true);
    dotted.DrawStyle = 2;
    dotted.Box(0, 0, 7, 5);
    // Clockwise from the top left: dot, gap, dot ...
    EXPECT_EQ(dotted.Image().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dotted.Image().pixel(1, 0), kWhite);
    EXPECT_EQ(dotted.Image().pixel(2, 0), qRgb(0, 0, 0));
}
