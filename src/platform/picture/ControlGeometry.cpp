/*
 * Converts between a control's pixel geometry and the unit its container counts in. place() sets
 * the widget's geometry and records two dynamic properties beside it, the exact twips and the
 * pixels they came out as; twipsRect() uses those twips only while the recorded pixels still match
 * the widget. The setters all go through MoveControl, which takes the present rectangle, changes
 * it and hands it to place().
 */
#include "platform/picture/ControlGeometry.h"

#include "platform/geometry/Units.h"
#include "platform/picture/PictureBox.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

constexpr const char* kTwipsRect = "zvTwipsRect";
constexpr const char* kPixelRect = "zvPixelRect";

// Twips per unit of the control's container.
double unit(const QWidget& control) {
    // Looked up on each call, so a change of ScaleMode alters the numbers reported, not the twips
    // kept. A missing parent, or one that is no PictureBox, gives 1.0, as does any scale mode but
    // vbPixels.
    const auto* box = qobject_cast<const PictureBox*>(control.parentWidget());
    return box && box->ScaleMode() == vbPixels ? units::kTwipsPerPixel : 1.0;
}

// The control's rectangle in twips: each of position and size as last set,
// unless the widget has been moved or sized since by other means (a picture
// box that sized itself to its picture keeps its exact position).
QRectF twipsRect(const QWidget& control) {
    const QRect px = control.geometry();
    QRectF r(units::PixelsToTwips(px.x()), units::PixelsToTwips(px.y()), units::PixelsToTwips(px.width()),
             units::PixelsToTwips(px.height()));
    const QVariant kept = control.property(kTwipsRect);
    if (!kept.isValid()) return r;
    const QRectF twips = kept.toRectF();
    const QRect was = control.property(kPixelRect).toRect();
    if (was.topLeft() == px.topLeft()) r.moveTo(twips.topLeft());
    if (was.size() == px.size()) r.setSize(twips.size());
    return r;
}

void place(QWidget& control, const QRectF& twips) {
    const QRect px(units::TwipsToPixels(twips.x()), units::TwipsToPixels(twips.y()),
                   std::max(units::TwipsToPixels(twips.width()), 0), std::max(units::TwipsToPixels(twips.height()), 0));
    control.setGeometry(px);
    control.setProperty(kTwipsRect, twips);
    // Read back rather than taken from px: the widget's minimum or maximum size may have altered
    // what was asked, and twipsRect() would then take the difference for a resize by other means
    // and drop the exact size.
    control.setProperty(kPixelRect, control.geometry());
}

}  // namespace

double ControlLeft(const QWidget& control) { return twipsRect(control).x() / unit(control); }
double ControlTop(const QWidget& control) { return twipsRect(control).y() / unit(control); }
double ControlWidth(const QWidget& control) { return twipsRect(control).width() / unit(control); }
double ControlHeight(const QWidget& control) { return twipsRect(control).height() / unit(control); }

void MoveControl(QWidget& control, double left, double top, std::optional<double> width,
                 std::optional<double> height) {
    const double u = unit(control);
    QRectF r = twipsRect(control);
    // moveTo keeps the size, where setLeft or setTop would stretch the rectangle.
    r.moveTo(left * u, top * u);
    if (width) r.setWidth(std::max(*width, 0.0) * u);
    if (height) r.setHeight(std::max(*height, 0.0) * u);
    place(control, r);
}

void SetControlLeft(QWidget& control, double left) { MoveControl(control, left, ControlTop(control)); }
void SetControlTop(QWidget& control, double top) { MoveControl(control, ControlLeft(control), top); }
void SetControlWidth(QWidget& control, double width) {
    MoveControl(control, ControlLeft(control), ControlTop(control), width);
}
void SetControlHeight(QWidget& control, double height) {
    MoveControl(control, ControlLeft(control), ControlTop(control), {}, height);
}

}  // namespace platform
