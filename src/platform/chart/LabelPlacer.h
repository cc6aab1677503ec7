#pragma once
#include <QRectF>
#include <vector>

namespace platform::chart {

// Keeps texts from overlapping: a text is placed only where it touches no
// text placed before and stays inside the bounds. A coarse grid of buckets
// keeps the test quick when thousands of texts are tried.
class LabelPlacer {
public:
    LabelPlacer(const QRectF& bounds, double gap);
    bool TryPlace(const QRectF& rect);
    // Whether TryPlace would place it, placing nothing.
    bool Fits(const QRectF& rect) const;
    // Reserves a rectangle without testing it (a title, a legend).
    void Reserve(const QRectF& rect);

private:
    void Cells(const QRectF& rect, int& x0, int& y0, int& x1, int& y1) const;

    QRectF bounds_;
    double gap_;
    double cell_;
    int columns_;
    int rows_;
    std::vector<QRectF> placed_;
    std::vector<std::vector<int>> buckets_;
};

}  // namespace platform::chart
