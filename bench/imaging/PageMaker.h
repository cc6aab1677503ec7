#pragma once
#include "imaging/cDIB.h"

#include <QImage>

// The pages the imaging benchmarks work on: an A4 page at 300 dpi.
namespace bench {

inline constexpr int kPageWidth = 2480;
inline constexpr int kPageHeight = 3508;

// A chart page as the program exports it: white paper, a titled bar chart
// with grid lines, a legend, a line series and a few text lines.
QImage ChartPage(int width = kPageWidth, int height = kPageHeight);

// A photo-like page: smooth colour gradients, soft shapes and fine noise,
// so that nearly every pixel has a colour of its own.
QImage PhotoPage(int width = kPageWidth, int height = kPageHeight);

// The image in a bitmap (top row of the image = top row of the picture).
void LoadInto(imaging::cDIB& dib, const QImage& image);

// The bitmap as an image (the inverse of LoadInto).
QImage ToImage(imaging::cDIB& dib);

// The photo page and the chart page as bitmaps, made once.
imaging::cDIB& PhotoBitmap();
imaging::cDIB& ChartBitmap();

// Copies the pixels of `from` into `to` (same size), so that an operation
// that works in place starts from the same picture every time.
void CopyPixels(imaging::cDIB& to, imaging::cDIB& from);

// The palette, the filters and the GIF writer beside their peers
// (ImagingPairs.cpp): prints the figures and a GOAL line per goal.
int RunPairs();

}  // namespace bench
