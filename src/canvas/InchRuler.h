#pragma once

// The inch ruler over the canvas's page: tile 0 (inch 0 to 1) stands at
// design; tiles 1 to n follow it, each one inch wide and numbered at its
// left end, so the ruler runs a few inches past the page's right edge.
namespace canvas {

// The width of one tile in twips: one inch.
inline constexpr int kRulerTileTwips = 1440;

// How many tiles follow tile 0 over a page `pageWidthTwips` wide: the
// page's whole inches (halves to the even one) and three more. An 8 inch
// page and an 8.5 inch one get 11, a 9.5 inch page 13.
int RulerTileCount(double pageWidthTwips);

}  // namespace canvas
