#pragma once
#include <QImage>

// The pictures the designer carries with it: the inch ruler tiles, the
// colour palette and the face of the colour panel's Set buttons.
namespace graph::pictures {

// One inch of the top ruler, 96 x 13 pixels: white, a black edge at both
// ends and along the bottom, a half-inch tick.
QImage TopRulerTile();
// One inch of the side ruler, 13 x 96 pixels, likewise along its right edge.
QImage SideRulerTile();
// 155 x 78 pixels: a grid of swatches (greys, saturated colours, tints and
// shades) above a strip of every hue; the JPEG tools/make_palette drew.
QImage ColourPalette();
// The small face of a Set button.
QImage SetButtonFace(int side);

}  // namespace graph::pictures
