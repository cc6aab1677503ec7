/*
 * Mirrors a picture or turns it by any angle into a picture the caller supplies. RotatedSize gives
 * the size for that destination, and RotatePicture then fills it by looking up a source pixel for
 * each destination offset. The size functions take degrees but RotatePicture takes radians, so the
 * caller converts between them.
 */
#include "canvas/PictureTurns.h"

#include "imaging/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace canvas {

QImage MirrorPicture(const QImage& picture, MirrorAxis axis) {
    return picture.mirrored(axis == MirrorAxis::LeftRight, axis == MirrorAxis::TopBottom);
}

// Angles are not brought into range first: 360 and -90 are no quarter turns here, and RotatedSize
// gives them the diagonal square.
bool IsQuarterTurn(int degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

QSize RotatedSize(QSize source, int degrees) {
    if (degrees == 0 || degrees == 180) return source;
    if (degrees == 90 || degrees == 270) return source.transposed();
    const double w = source.width();
    const double h = source.height();
    // A 30 x 40 picture gets a side of 50.
    const int side = static_cast<int>(imaging::RoundHalfEven(std::sqrt(w * w + h * h)));
    return {side, side};
}

namespace {

bool is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// 32-bit pixel access that ignores what lies off the picture.
class Pixels32 {
public:
    // Holds only a reference, so the image must outlive this reader.
    explicit Pixels32(const QImage& image) : image_(image) {}
    bool Read(int x, int y, QRgb& pixel) const {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return false;
        pixel = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
        return true;
    }

private:
    const QImage& image_;
};

void write(QImage& image, int x, int y, QRgb pixel) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = pixel;
}

}  // namespace

void RotatePicture(const QImage& source, QImage& destination, double radians) {
    if (source.isNull() || destination.isNull()) return;
    if (!is32Bit(destination.format())) destination = destination.convertToFormat(QImage::Format_ARGB32);
    // Both pictures must share one 32-bit format, because pixels are copied as raw values.
    const QImage src = source.format() == destination.format() ? source : source.convertToFormat(destination.format());
    const Pixels32 from(src);

    const int b = src.width() / 2;
    const int c = src.height() / 2;
    const int d = destination.width() / 2;
    const int e = destination.height() / 2;
    // The larger half covers both sides of an oblong destination; write drops what falls beyond
    // the shorter one.
    const int m = std::max(d, e);

    // One (i, j) serves the four quarter-turn copies of the same offset.
    auto copy = [&](int sx, int sy, int dx, int dy) {
        QRgb pixel;
        if (from.Read(sx, sy, pixel)) write(destination, dx, dy, pixel);
    };
    // The offsets run to m itself, so the outermost row and column of the
    // destination are written too (a bound of m - 1 leaves them as the
    // background, a frame round every turned picture).
    for (int i = 0; i <= m; ++i) {
        for (int j = 0; j <= m; ++j) {
            // Column 0 would divide by zero; its offsets point straight down, a quarter circle.
            const double theta = i > 0 ? std::atan(static_cast<double>(j) / i) : std::numbers::pi / 2;
            const double h = imaging::RoundHalfEven(std::sqrt(static_cast<double>(i) * i + static_cast<double>(j) * j));
            // For i = 3, j = 4 and a turn of pi/2, h is 5, o is -4 and r is 3: the destination
            // pixel 3 right and 4 down takes the source pixel 4 left and 3 down.
            const int o = static_cast<int>(imaging::RoundHalfEven(h * std::cos(theta + radians)));
            const int r = static_cast<int>(imaging::RoundHalfEven(h * std::sin(theta + radians)));
            copy(b + o, c + r, d + i, e + j);
            copy(b - o, c - r, d - i, e - j);
            // Turning both offsets a quarter keeps them matched: in the same example 4 right and 3
            // up takes 3 right and 4 down.
            copy(b + r, c - o, d + j, e - i);
            copy(b - r, c + o, d - j, e + i);
        }
    }
}

}  // namespace canvas
