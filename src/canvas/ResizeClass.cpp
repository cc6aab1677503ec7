/*
 * Moves a control with the mouse, or sizes it by its right edge, bottom edge or corner. The mouse
 * fields are only read here, so they must be current before each call. Resize first picks the
 * pointer for the place under the mouse and, with the button held, passes the new edge to
 * ResizeToPoint, which also renews the size text.
 */
#include "canvas/ResizeClass.h"

#include "canvas/CanvasLayout.h"
#include "platform/data/NumberText.h"
#include "platform/picture/ControlGeometry.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace canvas {

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

namespace {

constexpr int kCustomPointer = 99;
constexpr int kSizeNS = 7;
constexpr int kSizeNWSE = 8;
constexpr int kSizeWE = 9;
constexpr const char* kPointerProperty = "MousePointer";

void setPointer(QWidget& box, int pointer) {
    // The number is kept beside the cursor so that PointerOf can give it back; kCustomPointer has
    // no shape here and falls to the default.
    box.setProperty(kPointerProperty, pointer);
    switch (pointer) {
    case kSizeNS: box.setCursor(Qt::SizeVerCursor); break;
    case kSizeNWSE: box.setCursor(Qt::SizeFDiagCursor); break;
    case kSizeWE: box.setCursor(Qt::SizeHorCursor); break;
    default: box.unsetCursor(); break;
    }
}

// The object's edges, read anew for every test.
struct Edges {
    // Members are initialised in this order, and right and bottom are computed from left and top,
    // so those two must stay first.
    double left, top, right, bottom;
    explicit Edges(const QWidget& o)
        : left(ControlLeft(o)), top(ControlTop(o)), right(left + ControlWidth(o)), bottom(top + ControlHeight(o)) {}
};

// Both ends are excluded, so a point exactly on an edge is not between.
bool between(double low, double value, double high) { return low < value && value < high; }

QString singleText(double value) {
    return platform::data::NumberText(platform::data::CleanSingle(static_cast<float>(value)));
}

}  // namespace

// A box whose pointer was never set gives 0.
int ResizeClass::PointerOf(const QWidget& box) { return box.property(kPointerProperty).toInt(); }

void ResizeClass::MoveTheObject(QWidget& object) const {
    // Adds the mouse's travel to the present place: left 100, start 10 and now 30 give left 120.
    platform::MoveControl(object, ControlLeft(object) + MovePosX - SetStartUpPosX,
                          ControlTop(object) + MovePosY - SetStartUpPosY);
}

void ResizeClass::Resize(QWidget& object, QWidget& box) {
    // Asks about the object's own hiding, so one whose parent is not on the screen yet still
    // counts as visible.
    const bool visible = object.parentWidget() ? object.isVisibleTo(object.parentWidget()) : object.isVisible();
    if (!visible) return;
    setPointer(box, kCustomPointer);

    // Just outside the right and bottom edges: the size pointers.
    constexpr double outside = 11;
    if (Edges e(object); between(e.right, X, e.right + outside) && between(e.top, Y, e.bottom))
        setPointer(box, kSizeWE);
    if (Edges e(object); between(e.bottom, Y, e.bottom + outside) && between(e.left, X, e.right))
        setPointer(box, kSizeNS);
    if (Edges e(object); between(e.right, X, e.right + outside) && between(e.bottom, Y, e.bottom + outside))
        setPointer(box, kSizeNWSE);
    // Without the button this was only hovering, and the pointer is all that changes.
    if (Button != 1) return;

    // Near an edge with the button held: that edge follows the mouse.
    constexpr double near = 31;
    const long x = RoundHalfEven(X);
    const long y = RoundHalfEven(Y);
    if (Edges e(object); between(e.right - near, X, e.right + near) && between(e.top, Y, e.bottom)) {
        setPointer(box, kSizeWE);
        // A 0 tells ResizeToPoint to leave that side alone.
        ResizeToPoint(object, x, 0);
    }
    // The edges are read again because the step before may have moved one. With left and top 0,
    // right 200, bottom 100 and the mouse at 190, 90, the first step brings right to 190; this
    // test then fails, and the corner test sets both sides.
    if (Edges e(object); between(e.bottom - near, Y, e.bottom + near) && between(e.left, X, e.right)) {
        setPointer(box, kSizeNS);
        ResizeToPoint(object, 0, y);
    }
    if (Edges e(object); between(e.right - near, X, e.right + near) && between(e.bottom - near, Y, e.bottom + near)) {
        setPointer(box, kSizeNWSE);
        ResizeToPoint(object, x, y);
    }
}

void ResizeClass::ResizeToPoint(QWidget& object, long x, long y) {
    // The left edge stays put: left 100 and x 250 give a width of 150. A point at 0 or below
    // changes nothing.
    if (x > 0) platform::SetControlWidth(object, std::abs(ControlLeft(object) - x));
    if (y > 0) platform::SetControlHeight(object, std::abs(ControlTop(object) - y));
    textStr_ = QStringLiteral("Picture Size ") + singleText(ControlWidth(object)) + QLatin1Char('x') +
               singleText(ControlHeight(object));
}

}  // namespace canvas
