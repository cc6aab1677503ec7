#include "platform/drawing/FloodFill.h"

#include <algorithm>
#include <vector>

namespace platform {

QRect FloodFillSurface(QImage& image, QPoint seed, QRgb colour) {
    if (!image.rect().contains(seed) || image.depth() != 32) return QRect();
    // The rows once: scanLine() on a writable image checks for sharing on every call.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto pixel = [bits, stride](int x, int y) -> QRgb& { return reinterpret_cast<QRgb*>(bits + y * stride)[x]; };
    const QRgb from = pixel(seed.x(), seed.y()) | 0xFF000000u;
    const QRgb to = colour | 0xFF000000u;
    if (from == to) return QRect();
    const auto matches = [&](int x, int y) { return (pixel(x, y) | 0xFF000000u) == from; };

    // Scan-line fill: each popped point grows into the whole run of its row,
    // and every run of the rows above and below that touches it is queued once.
    int left = seed.x(), right = seed.x(), top = seed.y(), bottom = seed.y();
    std::vector<QPoint> pending{seed};
    const int width = image.width(), height = image.height();
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        if (!matches(at.x(), at.y())) continue;
        int x0 = at.x(), x1 = at.x();
        while (x0 > 0 && matches(x0 - 1, at.y())) --x0;
        while (x1 < width - 1 && matches(x1 + 1, at.y())) ++x1;
        for (int x = x0; x <= x1; ++x) pixel(x, at.y()) = to;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, at.y());
        bottom = std::max(bottom, at.y());
        for (const int y : {at.y() - 1, at.y() + 1}) {
            if (y < 0 || y >= height) continue;
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                const bool match = matches(x, y);
                if (match && !inRun) pending.emplace_back(x, y);
                inRun = match;
            }
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace platform
