/*
 * Computes handle positions and resized boxes without touching any control. Both resize functions
 * change a copy of the object, picking the corner by name, and pass it through unlessEmpty, which
 * refuses a box without area. They differ in the drop point: one takes it relative to the object,
 * the other in the container's coordinates.
 */
#include "canvas/HandleGeometry.h"

namespace canvas {

namespace {

bool named(const QString& handle, const char* name) {
    return handle.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

std::optional<ObjectBox> unlessEmpty(const ObjectBox& box) {
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

}  // namespace

HandlePlaces PlaceHandles(const ObjectBox& o, double handleWidth, double handleHeight) {
    const double right = o.left + o.width;
    const double bottom = o.top + o.height;
    // The values follow the field order of HandlePlaces: upper left, upper right, lower left,
    // lower right, each left before top.
    return {o.left - handleWidth, o.top - handleHeight, right, o.top - handleHeight,
            o.left - handleWidth, bottom,               right, bottom};
}

std::optional<ObjectBox> ResizedByHandle(const ObjectBox& object, const QString& handle, double x, double y) {
    ObjectBox b = object;
    if (named(handle, "lowerright")) {
        b.width = x;
        b.height = y;
    } else if (named(handle, "upperright")) {
        // Top and height change by opposite amounts, so the bottom edge stays put: top 100, height
        // 50 and y 10 give top 110 and height 40.
        b.top += y;
        b.height -= y;
        b.width = x;
    } else if (named(handle, "upperleft")) {
        b.top += y;
        b.height -= y;
        b.width -= x;
        b.left += x;
    } else if (named(handle, "lowerleft")) {
        b.left += x;
        b.height = y;
        b.width -= x;
    }
    return unlessEmpty(b);
}

std::optional<ObjectBox> ResizedToHandlePoint(const ObjectBox& object, const QString& handle, double left,
                                              double top) {
    ObjectBox b = object;
    if (named(handle, "lowerright")) {
        b.width = left - object.left;
        b.height = top - object.top;
    } else if (named(handle, "upperright")) {
        // Worked out from the unchanged object, so the bottom edge stays: top 100, height 50 and a
        // drop at 90 give height 60.
        b.height = (object.top - top) + object.height;
        b.width = left - object.left;
        b.top = top;
    } else if (named(handle, "upperleft")) {
        b.width = (object.left - left) + object.width;
        b.height = (object.top - top) + object.height;
        b.left = left;
        b.top = top;
    } else if (named(handle, "lowerleft")) {
        b.width = (object.left - left) + object.width;
        b.height = (top - object.top) + 1;
        b.left = left;
    }
    return unlessEmpty(b);
}

}  // namespace canvas
