#pragma once
#include <QImage>
#include <QString>

// The pictures the canvas windows carry of their own: a button keeps its
// picture when its skin file is missing, and the page frame is tiled with a
// pattern.
namespace canvas {

enum class ButtonPicture { New, Open, Save, Preview, Report, Clear, Close, Confirm, UnDone };

// A button picture, `pixels` square.
QImage DesignButtonPicture(ButtonPicture which, int pixels = 30);
// The picture of a tool palette button (tool code 1..11).
QImage DesignToolPicture(int tool, int pixels = 22);
// The tile of the page frame's background.
QImage FrameTilePicture();


}  // namespace canvas
