#pragma once
#include "../support/ProgramSession.h"
#include "imaging/cDIB.h"

#include <QImage>
#include <QString>
#include <string>

namespace canvas {
class frmCanvas;
}

// The two pages the image export benchmarks work on.
namespace bench_export {

enum PageSize : int { kA4 = 0, kLargest = 1 };

// A4 (8 x 12 inches) is 768 x 1152 pixels; the largest page the option
// pane allows (22.99 x 26.99 inches) 2207 x 2591.
QSize PixelsOf(PageSize page);
PageSize PageOf(int64_t argument);
std::string PageLabel(PageSize page);

// A finished page: white paper, a titled chart of bars and a line over a
// grid, a legend and a few lines of text, all scaled to the page.
QImage PagePicture(PageSize page);
// The page in a bitmap, as the export's snapshot leaves it.
void LoadPage(imaging::cDIB& dib, PageSize page);

// The program session the export benchmarks run in, made once.
using Session = bench_support::ProgramSession;
Session& TheSession();
// The canvas with the page of that size drawn on it.
canvas::frmCanvas& CanvasWithPage(PageSize page);

// Writes the scratch bitmap of each page as the export makes it
// (<folder>/a4.bmp, <folder>/largest.bmp), for the peer to read.
bool WriteScratchBitmaps(const QString& folder);

// The PNG and TIFF exports beside their peers (ExportPairs.cpp): prints
// the figures and a GOAL line per goal; 0 when every export worked.
// `only` ("png" or "tiff") runs that type's pairs alone.
int RunPairs(const std::string& only = {});

}  // namespace bench_export
