#pragma once
#include <QString>
#include <optional>

// The corner handles of a floating object: where they stand around it and
// what a dropped handle makes of it. Positions in the unit of the object's
// container.
namespace canvas {

struct ObjectBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const ObjectBox&) const = default;
};

// The four handles just outside the object's corners, touching them
// diagonally: the top left corner of each handle.
struct HandlePlaces {
    double upperleftLeft, upperleftTop;
    double upperrightLeft, upperrightTop;
    double lowerleftLeft, lowerleftTop;
    double lowerrightLeft, lowerrightTop;
};
HandlePlaces PlaceHandles(const ObjectBox& object, double handleWidth, double handleHeight);

// The object after the handle named `handle` ("upperleft", "upperright",
// "lowerleft", "lowerright", in any case) was dropped at (x, y) of the
// object's own coordinates: that corner moves to the drop point. Another
// name leaves the object as it is. Nothing when the object would be left
// with a side of 0 or less: such a drop is refused.
std::optional<ObjectBox> ResizedByHandle(const ObjectBox& object, const QString& handle, double x, double y);

// As ResizedByHandle, with the drop point (left, top) in the container's
// coordinates, so the corner may also move outwards.
std::optional<ObjectBox> ResizedToHandlePoint(const ObjectBox& object, const QString& handle, double left, double top);

}  // namespace canvas
