#pragma once
#include <QImage>

// The picture of the option pane's colour bar.
namespace canvas {

// The swatches the drawing colour is picked from, 201 x 113 pixels: a row
// of greys from white to black beside the pure colours, four rows of hues
// from light to deep, a row of browns, and under them a strip with the hue
// spectrum over a grey ramp. Whatever pixel the pointer is on is a colour.
QImage SwatchPalettePicture();

}  // namespace canvas
