#pragma once
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace platform::chart {

// Where each series was drawn, so a click can tell which series it hit.
// Shapes drawn later lie on top and win.
class HitMap {
public:
    void AddRect(int series, const QRectF& rect);
    void AddPolygon(int series, const QPolygonF& polygon);
    // A line hit within `tolerance` pixels of it.
    void AddPolyline(int series, const QPolygonF& line, double tolerance);
    // The series (from 1) drawn topmost at the point, or 0.
    int SeriesAt(const QPointF& point) const;
    void Clear() { shapes_.clear(); }
    bool Empty() const { return shapes_.empty(); }

    enum class Kind { Rect, Polygon, Polyline };
    struct Shape {
        int series;
        Kind kind;
        QRectF bounds;
        QPolygonF points;
        double tolerance;
    };
    const std::vector<Shape>& Shapes() const { return shapes_; }

private:
    std::vector<Shape> shapes_;
};

}  // namespace platform::chart
