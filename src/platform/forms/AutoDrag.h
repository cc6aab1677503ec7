#pragma once
#include <QPoint>
#include <functional>

class QWidget;

// Automatic drag and drop of a control, as the program's handles use it (the
// canvas's page handle and text handles, the designer's chart corners).
//
// Pressing the left button on a control whose automatic drag is on starts a
// drag: the control itself stays where it is while an outline of its size
// follows the pointer, keeping the point that was grabbed under it. Releasing
// the button drops the control on the control under the pointer: the nearest
// control, from the one under the pointer up through its containers, that
// takes drops gets DragDrop with the dragged control and the drop point in
// its own units (the scale mode of a picture box, twips in any other
// control). A release over nothing that takes drops changes nothing.
namespace platform {

// The dragged control and the drop point in the receiving control's units.
using DragDropHandler = std::function<void(QWidget& source, double x, double y)>;

// Switches the control's automatic drag on or off.
void SetAutoDrag(QWidget& control, bool on = true);
bool AutoDrag(const QWidget& control);

// Makes the control take drops with `handler`; an empty handler stops it.
void SetDragDrop(QWidget& target, DragDropHandler handler);

// Drops `source` at the screen point `globalPos`, as a release there ends a
// drag. Returns whether a control took the drop.
bool DropControl(QWidget& source, const QPoint& globalPos);

}  // namespace platform
