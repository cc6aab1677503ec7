#include "platform/chart/DirectRectFill.h"

#include "platform/runtime/ParallelBands.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// The raster engine takes an aliased rectangle's edge at v to the nearest
// pixel boundary.
int Edge(double v) { return qRound(v); }

bool Follows(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Whether the painter's fillRect puts rectangles on the pixels PixelRect
// gives, on a small image of `format`: edges at and about every boundary
// the rounding could take (a pixel's start, a 64th past it, its middle).
bool RoundingAgrees(QImage::Format format) {
    static constexpr double kOffsets[] = {0.0,    1e-7,     1e-6 - 1e-9, 1e-6 + 1e-9, 0.0156,   0.015625, 0.0157,
                                          0.25,   0.484375, 0.4844,      0.49999,     0.5,      0.50001,  0.515625,
                                          0.75,   0.984375, 0.99999};
    constexpr int kSide = 16;
    QImage image(kSide, kSide, format);
    QPainter painter(&image);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (double a : kOffsets)
        for (double b : {0.0, 0.015625, 0.5, 0.75}) {
            const QRectF rect(4 + a, 6 + b, 3 + b, 2 + a);
            painter.fillRect(image.rect(), Qt::black);
            painter.fillRect(rect, Qt::white);
            const QRect pixels = DirectRectFill::PixelRect(rect);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    if (image.pixel(x, y) != (pixels.contains(x, y) ? white : black)) return false;
        }
    return true;
}

// RoundingAgrees, found once for each format.
template <QImage::Format format>
bool RoundingAgreesOnce() {
    static const bool agrees = RoundingAgrees(format);
    return agrees;
}

bool RoundingAgreesFor(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32: return RoundingAgreesOnce<QImage::Format_RGB32>();
    case QImage::Format_ARGB32: return RoundingAgreesOnce<QImage::Format_ARGB32>();
    case QImage::Format_ARGB32_Premultiplied: return RoundingAgreesOnce<QImage::Format_ARGB32_Premultiplied>();
    default: return false;
    }
}

// Whether a rectangle lies near enough to the image for its edges to
// round to whole pixels (a bar of a figure far beyond the axis's limits
// may reach out of all reason; the painter then fills it).
bool Near(const QRectF& rect) {
    constexpr double kFar = 1 << 24;
    return std::fabs(rect.left()) < kFar && std::fabs(rect.right()) < kFar && std::fabs(rect.top()) < kFar &&
           std::fabs(rect.bottom()) < kFar;
}

// Whether `path` is one upright rectangle (its corners and nothing else),
// answered in `box`.
bool IsRectangle(const QPainterPath& path, QRectF& box) {
    box = path.boundingRect();
    const int count = path.elementCount();
    if (count < 4 || count > 5 || box.isEmpty()) return false;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || (e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
            return false;
    }
    return true;
}

}  // namespace

QRect DirectRectFill::PixelRect(const QRectF& rect) {
    int x1 = Edge(rect.x()), y1 = Edge(rect.y()), x2 = Edge(rect.right()), y2 = Edge(rect.bottom());
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

DirectRectFill::DirectRectFill(QPainter& painter) : painter_(painter) {
    if (!painter.isActive() || !painter.device() || painter.device()->devType() != QInternal::Image ||
        !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster)
        return;
    auto* image = static_cast<QImage*>(painter.device());
    const QTransform& transform = painter.deviceTransform();
    if (!Follows(image->format()) || painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0 ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source) ||
        transform.type() > QTransform::TxTranslate)
        return;
    shift_ = QPointF(transform.dx(), transform.dy());
    // The pixels wholly inside the clip: however the painter takes the
    // clip's edges (rounded, or anti-aliased), it paints these in full.
    QRectF inside = QRectF(image->rect());
    if (painter.hasClipping()) {
        QRectF clip;
        if (!IsRectangle(painter.clipPath(), clip)) return;
        inside &= clip.translated(shift_);
    }
    safe_ = QRect(QPoint(static_cast<int>(std::ceil(inside.left())), static_cast<int>(std::ceil(inside.top()))),
                  QPoint(static_cast<int>(std::floor(inside.right())) - 1,
                         static_cast<int>(std::floor(inside.bottom())) - 1));
    if (inside.isEmpty() || safe_.isEmpty() || !RoundingAgreesFor(image->format())) return;
    format_ = image->format();
    bytesPerLine_ = image->bytesPerLine();
    bits_ = image->bits();  // painted on, so its own and not shared: no copy
}

std::uint32_t DirectRectFill::PixelOf(const QColor& color) {
    const QRgba64 key = color.rgba64();
    for (const auto& [known, pixel] : pixels_)
        if (known == key) return pixel;
    // As the painter writes it, whatever the colour's spec.
    if (probe_.isNull()) probe_ = QImage(1, 1, format_);
    {
        QPainter painter(&probe_);
        painter.fillRect(QRect(0, 0, 1, 1), color);
    }
    const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(probe_.constScanLine(0));
    pixels_.emplace_back(key, pixel);
    return pixel;
}

DirectRectFill::~DirectRectFill() { Finish(); }

void DirectRectFill::Fill(const QRectF& rect, const QColor& color) {
    const QRectF onImage = rect.translated(shift_);
    if (bits_ && color.alpha() == 255 && Near(onImage)) {
        const QRect pixels = PixelRect(onImage);
        if (pixels.isEmpty()) return;
        if (safe_.contains(pixels)) {
            if (waiting_.empty()) waiting_.reserve(4096);
            waiting_.push_back({pixels, PixelOf(color)});
            return;
        }
    }
    // Those waiting lie under this one.
    Finish();
    painter_.fillRect(rect, color);
}

void DirectRectFill::Finish() {
    if (waiting_.empty()) return;
    // Tiles of 32 x 64 pixels: 8 KiB of pixels. Each band of 32 pixel
    // columns lists the rectangles over it in their order.
    constexpr int kTileWidth = 32, kTileHeight = 64;
    constexpr int kLeastBands = 8;  // of 32 pixel columns each: worth handing to another thread
    int left = waiting_.front().pixels.left(), right = waiting_.front().pixels.right();
    for (const Waiting& w : waiting_) {
        left = std::min(left, w.pixels.left());
        right = std::max(right, w.pixels.right());
    }
    const int first = left / kTileWidth, bands = right / kTileWidth - first + 1;
    std::vector<int> starts(static_cast<std::size_t>(bands) + 1, 0);
    for (const Waiting& w : waiting_)
        for (int b = w.pixels.left() / kTileWidth; b <= w.pixels.right() / kTileWidth; ++b)
            ++starts[static_cast<std::size_t>(b - first) + 1];
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<int> order(static_cast<std::size_t>(starts.back()));
    std::vector<int> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        for (int b = waiting_[i].pixels.left() / kTileWidth; b <= waiting_[i].pixels.right() / kTileWidth; ++b)
            order[static_cast<std::size_t>(next[static_cast<std::size_t>(b - first)]++)] = static_cast<int>(i);

    // Each band has pixels of its own: the bands go side by side.
    const auto paintBand = [&](int b) {
        const int from = starts[static_cast<std::size_t>(b)], to = starts[static_cast<std::size_t>(b) + 1];
        if (from == to) return;
        const int bandLeft = (first + b) * kTileWidth, bandRight = bandLeft + kTileWidth - 1;
        int top = waiting_[static_cast<std::size_t>(order[static_cast<std::size_t>(from)])].pixels.top(), bottom = top;
        for (int k = from; k < to; ++k) {
            const QRect& r = waiting_[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].pixels;
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
        for (int tileTop = top; tileTop <= bottom; tileTop += kTileHeight) {
            const int tileBottom = std::min(bottom, tileTop + kTileHeight - 1);
            for (int k = from; k < to; ++k) {
                const Waiting& w = waiting_[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
                const int y0 = std::max(w.pixels.top(), tileTop), y1 = std::min(w.pixels.bottom(), tileBottom);
                const int x0 = std::max(w.pixels.left(), bandLeft), x1 = std::min(w.pixels.right(), bandRight);
                std::uint8_t* row = bits_ + static_cast<qsizetype>(y0) * bytesPerLine_ + qsizetype{4} * x0;
                if (x0 == x1) {
                    for (int y = y0; y <= y1; ++y, row += bytesPerLine_) *reinterpret_cast<std::uint32_t*>(row) = w.pixel;
                } else {
                    for (int y = y0; y <= y1; ++y, row += bytesPerLine_)
                        std::fill_n(reinterpret_cast<std::uint32_t*>(row), x1 - x0 + 1, w.pixel);
                }
            }
        }
    };
    ForEachBand(bands, kLeastBands, [&](int firstBand, int lastBand) {
        for (int b = firstBand; b <= lastBand; ++b) paintBand(b);
    });
    waiting_.clear();
}

}  // namespace platform::chart
