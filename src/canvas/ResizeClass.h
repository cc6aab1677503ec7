#pragma once
#include <QString>

class QWidget;

namespace canvas {

// Moves a control by the mouse and resizes it by its right edge, its bottom
// edge or its lower-right corner, showing the matching size cursor on a
// second control (the picture box the mouse is over) and keeping a text of
// the new size. Its user copies the mouse state into the properties from
// its own mouse events, then calls MoveTheObject or Resize. Positions are in
// the unit of the object's container.
class ResizeClass {
public:
    // The mouse, as the last mouse event gave it.
    float X = 0;
    float Y = 0;
    int Button = 0;  // 1: the left button is held
    // The press point and the current point of a move.
    float SetStartUpPosX = 0;
    float SetStartUpPosY = 0;
    float MovePosX = 0;
    float MovePosY = 0;

    // The object moves by the distance from the press point to the current
    // point.
    void MoveTheObject(QWidget& object) const;
    // A visible object: the box's pointer shows which edge the mouse is
    // just outside (11 units); with the left button held, the edge or the
    // corner the mouse is near (31 units either side) moves to the mouse.
    // Near the corner the right edge, the bottom edge and the corner are
    // tried in turn, so both sides can follow.
    void Resize(QWidget& object, QWidget& box);

    // "Picture Size " with the width, "x" and the height after the last
    // resize; empty before any.
    const QString& TextStr() const { return textStr_; }

    // The pointer number the box was last given: 99 its own cursor, 7
    // north to south, 8 north-west to south-east, 9 west to east; 0 when
    // none was given.
    static int PointerOf(const QWidget& box);

private:
    void ResizeToPoint(QWidget& object, long x, long y);

    QString textStr_;
};

}  // namespace canvas
