/*
 * Tests a new rectangle only against those placed near it. Reserve files a rectangle's index under
 * every bucket it touches, and Fits searches the buckets under the widened candidate. TryPlace
 * joins the two, so an earlier text wins over a later one.
 */
#include "platform/chart/LabelPlacer.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr int kMostCellsPerSide = 64;

}  // namespace

LabelPlacer::LabelPlacer(const QRectF& bounds, double gap) : bounds_(bounds), gap_(gap) {
    // The longer side gets 64 buckets: bounds of 640 by 320 give a cell of 10, 64 columns and 32
    // rows. The floor of 1.0 keeps the cell above zero for empty bounds.
    cell_ = std::max({bounds.width(), bounds.height(), 1.0}) / kMostCellsPerSide;
    columns_ = std::max(1, static_cast<int>(std::ceil(bounds.width() / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(bounds.height() / cell_)));
    buckets_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

void LabelPlacer::Cells(const QRectF& rect, int& x0, int& y0, int& x1, int& y1) const {
    // Reserve accepts rectangles reaching past the bounds; clamping files those parts under the
    // edge buckets.
    x0 = std::clamp(static_cast<int>((rect.left() - bounds_.left()) / cell_), 0, columns_ - 1);
    x1 = std::clamp(static_cast<int>((rect.right() - bounds_.left()) / cell_), 0, columns_ - 1);
    y0 = std::clamp(static_cast<int>((rect.top() - bounds_.top()) / cell_), 0, rows_ - 1);
    y1 = std::clamp(static_cast<int>((rect.bottom() - bounds_.top()) / cell_), 0, rows_ - 1);
}

bool LabelPlacer::TryPlace(const QRectF& rect) {
    if (!Fits(rect)) return false;
    Reserve(rect);
    return true;
}

bool LabelPlacer::Fits(const QRectF& rect) const {
    if (!bounds_.contains(rect)) return false;
    // Only the candidate is widened, so two texts keep the gap once between them, not twice.
    const QRectF padded = rect.adjusted(-gap_, -gap_, gap_, gap_);
    int x0, y0, x1, y1;
    Cells(padded, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int index : buckets_[static_cast<std::size_t>(y) * columns_ + x])
                if (placed_[static_cast<std::size_t>(index)].intersects(padded)) return false;
    return true;
}

void LabelPlacer::Reserve(const QRectF& rect) {
    const int index = static_cast<int>(placed_.size());
    placed_.push_back(rect);
    int x0, y0, x1, y1;
    Cells(rect, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) buckets_[static_cast<std::size_t>(y) * columns_ + x].push_back(index);
}

}  // namespace platform::chart
