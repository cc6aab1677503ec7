#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>

namespace platform {

// Paints the 4-connected area of exactly the colour found at seed with
// colour (the alpha byte is ignored) and returns the box of the pixels it
// changed: empty when seed lies outside or already has that colour. The
// image must be 32 bits per pixel.
QRect FloodFillSurface(QImage& image, QPoint seed, QRgb colour);

}  // namespace platform
