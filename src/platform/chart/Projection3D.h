#pragma once
#include <QPointF>
#include <QRectF>
#include <vector>

namespace platform::chart {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;  // up
    double z = 0.0;  // towards the front of the chart
};

// Sees a box-shaped scene (x from 0 to width, y from 0 to height, z from 0
// to depth) from a rotation about its vertical axis and an elevation above
// its floor, by parallel projection, and scales the view to fit a
// rectangle. Rotation 0 and elevation 0 look straight at the front (z =
// depth); a growing rotation walks the viewer round to the right.
class Projection3D {
public:
    Projection3D(double rotationDegrees, double elevationDegrees, const Vec3& sceneSize);

    // Scales and centres the projection so that every point given lands
    // inside `target`.
    void FitTo(const std::vector<Vec3>& points, const QRectF& target);

    QPointF Project(const Vec3& point) const;
    // Distance towards the viewer: of two points the one with the larger
    // depth is in front.
    double Depth(const Vec3& point) const;
    // Whether a face with this outward normal is turned towards the viewer.
    bool Faces(const Vec3& normal) const { return Turned(normal).z > 1e-9; }
    // The normal as the viewer sees it (x right, y up, z towards the viewer).
    Vec3 Turned(const Vec3& normal) const;
    // Whether growing x (or z) in the scene comes towards the viewer.
    bool XComesForward() const { return Turned({1, 0, 0}).z > 0.0; }
    bool ZComesForward() const { return Turned({0, 0, 1}).z > 0.0; }

    double Scale() const { return scale_; }

private:
    Vec3 size_;
    double cosRotation_, sinRotation_, cosElevation_, sinElevation_;
    double scale_ = 1.0;
    QPointF offset_;
};

}  // namespace platform::chart
