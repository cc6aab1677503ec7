/*
 * Records drawn shapes and finds the one under a point. The Add calls append to one list in
 * drawing order, and SeriesAt walks it backwards, so the first hit is the topmost shape. Hits
 * tests by kind, asking the box before the costlier outline.
 */
#include "platform/chart/HitMap.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0.0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    // Past an end, that end is the nearest point: for (0,0) to (10,0) and the point (13,4), t is
    // 1.3, cut to 1, and the distance 5.
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + ab * t).length();
}

bool Hits(const HitMap::Shape& shape, const QPointF& point) {
    switch (shape.kind) {
    case HitMap::Kind::Rect:
        return shape.bounds.contains(point);
    case HitMap::Kind::Polygon:
        return shape.bounds.contains(point) && shape.points.containsPoint(point, Qt::OddEvenFill);
    case HitMap::Kind::Polyline:
        // The box of a level line has no height, and QRectF finds no point in such a box, so it is
        // widened first.
        if (!shape.bounds.adjusted(-shape.tolerance, -shape.tolerance, shape.tolerance, shape.tolerance)
                 .contains(point))
            return false;
        for (qsizetype i = 1; i < shape.points.size(); ++i)
            if (DistanceToSegment(point, shape.points[i - 1], shape.points[i]) <= shape.tolerance) return true;
        // A line of one point has no segment and is hit as a dot; an empty line is never hit.
        return shape.points.size() == 1 && QLineF(point, shape.points[0]).length() <= shape.tolerance;
    }
    return false;
}

}  // namespace

void HitMap::AddRect(int series, const QRectF& rect) {
    shapes_.push_back({series, Kind::Rect, rect.normalized(), {}, 0.0});
}

void HitMap::AddPolygon(int series, const QPolygonF& polygon) {
    shapes_.push_back({series, Kind::Polygon, polygon.boundingRect(), polygon, 0.0});
}

void HitMap::AddPolyline(int series, const QPolygonF& line, double tolerance) {
    shapes_.push_back({series, Kind::Polyline, line.boundingRect(), line, tolerance});
}

int HitMap::SeriesAt(const QPointF& point) const {
    for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it)
        if (Hits(*it, point)) return it->series;
    return 0;
}

}  // namespace platform::chart
