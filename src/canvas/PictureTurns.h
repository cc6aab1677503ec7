#pragma once
#include <QImage>
#include <QSize>

namespace canvas {

// Pure picture functions behind the floating selection's flips and its
// rotation by degrees: no window, no page, no undo.

// The picture mirrored left to right (horizontal) or top to bottom.
enum class MirrorAxis { LeftRight, TopBottom };
QImage MirrorPicture(const QImage& picture, MirrorAxis axis);

// The size a picture of `source` size needs once turned by `degrees`: the
// same for 0 and 180, width and height swapped for 90 and 270, and a square
// with the side of the diagonal (rounded, halves to even) for any other angle.
QSize RotatedSize(QSize source, int degrees);

// True for 0, 90, 180 and 270: a turn that keeps the picture's pixels on the
// grid, so the result can go straight into the page.
bool IsQuarterTurn(int degrees);

// Draws `source` turned by `radians` about its centre into `destination`,
// about the destination's centre (each centre is half the side, truncated).
// Inverse mapping, nearest pixel: every destination pixel within the larger
// half side of the centre, the outermost ones included, takes the source
// pixel at the same distance and at its own angle plus the turn. Pixels whose
// source lies off the source keep what the destination had there; writes off
// the destination are dropped. With y growing downwards a positive angle
// turns the picture counterclockwise. The destination keeps its size, and its
// format when that is a 32-bit one; any other is converted to ARGB32 first.
void RotatePicture(const QImage& source, QImage& destination, double radians);

}  // namespace canvas
