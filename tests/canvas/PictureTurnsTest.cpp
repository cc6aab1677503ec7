/*
 * Tests for mirroring a picture and for turning it about its centre. RotatedSize gives the size of
 * the destination, the caller makes and clears an image of that size, and RotatePicture paints
 * into it; pixels that the turned picture does not cover keep what the caller put there.
 * RotatedSize takes degrees, RotatePicture radians. The quarter-turn test works out on its own,
 * pixel by pixel, which source pixel belongs where.
 */
#include "canvas/PictureTurns.h"

#include <gtest/gtest.h>
#include <numbers>

using canvas::IsQuarterTurn;
using canvas::MirrorAxis;
using canvas::MirrorPicture;
using canvas::RotatedSize;
using canvas::RotatePicture;

namespace {

// Every pixel a colour of its own, so any misplaced pixel shows.
QImage numbered(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // 7 and 11 are odd, so x * 7 and y * 11 modulo 256 do not repeat within 256 columns or rows;
    // red and green alone tell the pixels apart.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y * width) % 256));
    return image;
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

double radians(int degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

TEST(PictureTurns, MirrorSwapsEdgesAndTwiceGivesThePictureBack) {
    const QImage picture = numbered(5, 3);
    const QImage leftRight = MirrorPicture(picture, MirrorAxis::LeftRight);
    const QImage topBottom = MirrorPicture(picture, MirrorAxis::TopBottom);
    EXPECT_EQ(leftRight.pixel(0, 1), picture.pixel(4, 1));
    EXPECT_EQ(topBottom.pixel(1, 0), picture.pixel(1, 2));
    EXPECT_EQ(MirrorPicture(leftRight, MirrorAxis::LeftRight), picture);
    EXPECT_EQ(MirrorPicture(topBottom, MirrorAxis::TopBottom), picture);
}

TEST(PictureTurns, RotatedSizeKeepsSwapsOrTakesTheDiagonalSquare) {
    // A 40 x 30 picture has a diagonal of sqrt(1600 + 900) = 50, so a square of that side holds it
    // at any angle.
    struct Case { int degrees; QSize expected; };
    for (const Case& c : {Case{0, {40, 30}}, Case{180, {40, 30}}, Case{90, {30, 40}}, Case{270, {30, 40}},
                          Case{45, {50, 50}}, Case{-30, {50, 50}}}) {
        EXPECT_EQ(RotatedSize({40, 30}, c.degrees), c.expected) << c.degrees;
        EXPECT_EQ(IsQuarterTurn(c.degrees), c.degrees % 90 == 0 && c.degrees >= 0) << c.degrees;
    }
}

// Quarter turns of pictures with odd sides cover the whole destination, so
// each pixel is where the turn about the centres puts it (a positive angle
// turns counterclockwise with y growing downwards).
TEST(PictureTurns, QuarterTurnsPlaceEveryPixel) {
    for (const QSize size : {QSize(7, 7), QSize(7, 3), QSize(1, 5)}) {
        for (const int degrees : {0, 90, 180, 270}) {
            const QImage source = numbered(size.width(), size.height());
            QImage destination = blank(RotatedSize(size, degrees));
            RotatePicture(source, destination, radians(degrees));
            ASSERT_EQ(destination.size(), RotatedSize(size, degrees));
            // With odd sides these halves are the exact centre pixel. For 7 x 3 turned by 90 the
            // destination is 3 x 7, so b = 3, c = 1, d = 1 and e = 3; pixel (0, 0) has dx = -1 and
            // dy = -3 and comes from (6, 0), the source's top right corner.
            const int b = source.width() / 2, c = source.height() / 2;
            const int d = destination.width() / 2, e = destination.height() / 2;
            for (int y = 0; y < destination.height(); ++y) {
                for (int x = 0; x < destination.width(); ++x) {
                    const int dx = x - d, dy = y - e;
                    // The offset turned back to the source.
                    QPoint from;
                    switch (degrees) {
                        case 0: from = {b + dx, c + dy}; break;
                        case 90: from = {b - dy, c + dx}; break;
                        case 180: from = {b - dx, c - dy}; break;
                        default: from = {b + dy, c - dx}; break;
                    }
                    ASSERT_EQ(destination.pixel(x, y), source.pixel(from))
                        << size.width() << "x" << size.height() << " by " << degrees << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureTurns, NinetyDegreesPutsThePixelBelowTheCentreRightOfIt) {
    QImage source = blank({9, 9});
    source.setPixel(4, 5, qRgb(255, 0, 0));
    QImage destination = blank({9, 9});
    RotatePicture(source, destination, radians(90));
    EXPECT_EQ(destination.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(destination.pixel(4, 5), qRgb(255, 255, 255));
}

TEST(PictureTurns, DiagonalSquareKeepsItsClearedCorners) {
    QImage source(21, 21, QImage::Format_RGB32);
    source.fill(qRgb(255, 0, 0));
    // The diagonal of 21 x 21 is about 29.7, so the turned picture touches the square's sides near
    // their middles and leaves its corners uncovered.
    const QSize square = RotatedSize(source.size(), 45);
    QImage destination = blank(square);
    RotatePicture(source, destination, radians(45));
    const QRgb white = qRgb(255, 255, 255);
    const int last = square.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_EQ(destination.pixel(corner), white) << corner.x() << "," << corner.y();
    EXPECT_EQ(destination.pixel(square.width() / 2, square.height() / 2), qRgb(255, 0, 0));
    // The turned square's corners reach the middle of each side.
    EXPECT_EQ(destination.pixel(square.width() / 2, 1), qRgb(255, 0, 0));
}

TEST(PictureTurns, OtherFormatsAndEmptyPicturesAreSafe) {
    QImage destination(6, 4, QImage::Format_RGB888);
    destination.fill(Qt::white);
    // 4 x 6 turned by 90 fits 6 x 4. The source holds palette indexes and the destination three
    // bytes a pixel, so neither has the 32-bit layout of the other tests.
    RotatePicture(numbered(4, 6).convertToFormat(QImage::Format_Indexed8), destination, radians(90));
    EXPECT_EQ(destination.size(), QSize(6, 4));
    QImage none;
    // A null destination has no pixels to paint and must stay null.
    RotatePicture(numbered(3, 3), none, radians(90));
    EXPECT_TRUE(none.isNull());
}
