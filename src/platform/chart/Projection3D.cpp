/*
 * Turns scene points about the centre of the scene box and projects them in parallel onto the
 * screen. FitTo measures the turned points to set the scale and offset that Project applies;
 * before it runs, these are 1 and zero. Depth and Turned use neither.
 */
#include "platform/chart/Projection3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform::chart {

Projection3D::Projection3D(double rotationDegrees, double elevationDegrees, const Vec3& sceneSize)
    : size_(sceneSize) {
    const double rotation = rotationDegrees * std::numbers::pi / 180.0;
    const double elevation = elevationDegrees * std::numbers::pi / 180.0;
    cosRotation_ = std::cos(rotation);
    sinRotation_ = std::sin(rotation);
    cosElevation_ = std::cos(elevation);
    sinElevation_ = std::sin(elevation);
}

Vec3 Projection3D::Turned(const Vec3& v) const {
    // Turn about the vertical axis, then tip towards the viewer.
    const double x = v.x * cosRotation_ - v.z * sinRotation_;
    const double z = v.x * sinRotation_ + v.z * cosRotation_;
    // At elevation 90 the up vector (0, 1, 0) becomes (0, 0, 1), facing the viewer.
    return {x, v.y * cosElevation_ - z * sinElevation_, v.y * sinElevation_ + z * cosElevation_};
}

QPointF Projection3D::Project(const Vec3& point) const {
    const Vec3 turned = Turned({point.x - size_.x / 2, point.y - size_.y / 2, point.z - size_.z / 2});
    // Screen y grows downwards, so the turned y is subtracted.
    return {offset_.x() + turned.x * scale_, offset_.y() - turned.y * scale_};
}

double Projection3D::Depth(const Vec3& point) const {
    return Turned({point.x - size_.x / 2, point.y - size_.y / 2, point.z - size_.z / 2}).z;
}

void Projection3D::FitTo(const std::vector<Vec3>& points, const QRectF& target) {
    double left = std::numeric_limits<double>::max(), right = -left, top = left, bottom = -left;
    for (const Vec3& point : points) {
        // Measured without scale_ or offset_, so a repeated fit does not build on the last.
        const Vec3 turned = Turned({point.x - size_.x / 2, point.y - size_.y / 2, point.z - size_.z / 2});
        left = std::min(left, turned.x);
        right = std::max(right, turned.x);
        top = std::min(top, -turned.y);
        bottom = std::max(bottom, -turned.y);
    }
    // The floor avoids dividing by zero when all points share one x.
    const double width = std::max(right - left, 1e-9);
    const double height = std::max(bottom - top, 1e-9);
    scale_ = std::min(target.width() / width, target.height() / height);
    // Bounds -0.5 to 0.7 at scale 100 and centre 200 give offset 190, so the ends land at 140 and
    // 260.
    offset_ = QPointF(target.center().x() - (left + right) / 2 * scale_, target.center().y() - (top + bottom) / 2 * scale_);
}

}  // namespace platform::chart
