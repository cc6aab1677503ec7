#pragma once
#include "canvas/CanvasToolEnvironment.h"
#include "canvas/PageState.h"

class QImage;

namespace canvas {

// What the canvas's commands and its two tool windows ask of the page
// window, beyond what a tool sees: the Edit menu's cut and paste, the
// flips and the turn, the chart the designer hands over, the page's size
// and scroll bars. The page window implements it; these files reach it
// through PageWindow() without the window's header.
class CanvasPage : public CanvasToolEnvironment {
public:
    // What the last cut or move took away from the page, painted back on a
    // Cancel.
    virtual platform::PictureSurface& TakenAwayBuffer() = 0;

    // The page ready for the designer's chart: its persistent drawing on,
    // the Done/Cancel bar and the tip "01".
    virtual void AwaitChart() = 0;
    // `chart` floats over the page at 200,100 twips inside its outline, the
    // Done/Cancel bar and the tip "01" shown. A null chart floats nothing:
    // the project buttons come back and the tip is cleared. True when the
    // chart floats.
    virtual bool FloatChart(const QImage& chart) = 0;

    // The floating selection mirrored left to right, top to bottom, and
    // turned by the rotation the turn window gave.
    virtual void fPicH() = 0;
    virtual void fPicV() = 0;
    virtual void rtDeg() = 0;

    // Chooses a tool on the page (1..11): the tool sets the page up for it.
    virtual void SetPointer(int index) = 0;

    // The page picture sized in twips, its drawing kept at the top left.
    virtual void SizePage(double widthTwips, double heightTwips) = 0;
    // The page as it stands: drawing, size, the size choices it was last
    // sized with (not a size typed and not yet taken) and scroll ranges.
    virtual PageState PageNow() const = 0;
    // After a change of the page's size (or of its size choices) that
    // started from `before`: the page takes the option pane's choices as
    // its own, and when it cut away some of the drawing (CutsDrawing), the
    // change is one step of Undo (UndoRing::PushCut). Nothing is a step before the first
    // chart gives the page its base.
    virtual void PageSizeChanged(const PageState& before) = 0;
    // The page-resize handle shown at the page's lower-right corner, and
    // hidden.
    virtual void stickToCanvas() = 0;
    virtual void HidePageHandle() = 0;
    // The page's scroll bars given their maxima, both scrolled back to 0.
    virtual void SetScrollMaxima(int horizontal, int vertical) = 0;

    // The page window shown, and its height in twips (the tool windows
    // beside it take the same).
    virtual void ShowPageWindow() = 0;
    virtual int PageWindowHeight() const = 0;
};

// The page window, loaded (hidden) when it is not yet; and whether it is.
CanvasPage& PageWindow();
bool PageWindowLoaded();

}  // namespace canvas
