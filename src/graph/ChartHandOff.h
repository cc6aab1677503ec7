#pragma once

// The designer's chart handed on to the canvas window (which the designer's
// OK has loaded): the chart picture waits on the clipboard.
namespace graph {

// The chart picture from the clipboard floats over the page at 200,100
// twips inside its outline, the Done/Cancel bar shows and the tool palette
// is disabled until Done or Cancel. The picture stays on the clipboard.
// When the clipboard holds no picture nothing floats and the canvas shows
// its project buttons.
void PlaceGraphOnCanvas();

// The main window's menus of the canvas stage on.
void EnableMenus();

}  // namespace graph
