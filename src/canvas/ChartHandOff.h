#pragma once
#include <QImage>
#include <functional>

// The designer's chart handed on to the canvas: the chart picture waits on
// the clipboard, where the designer's OK has put it.
namespace canvas {

// The canvas loaded and shown with its tool windows, the chart floating
// over the page (PlaceGraphOnCanvas), the menus of the canvas stage on and
// the please-wait window gone. When another program took the clipboard
// since the designer's copy, drawChart gives the chart again.
void ReceiveChart(const std::function<QImage()>& drawChart);

// The chart picture from the clipboard floats over the page at 200,100
// twips inside its outline, the Done/Cancel bar shows and the tool palette
// is disabled until Done or Cancel. The picture stays on the clipboard.
// When the clipboard holds no picture nothing floats and the canvas shows
// its project buttons.
void PlaceGraphOnCanvas();

// The main window's menus of the canvas stage on.
void EnableMenus();

}  // namespace canvas
