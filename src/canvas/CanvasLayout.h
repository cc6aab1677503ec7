#pragma once
#include "canvas/LayoutCases.h"
#include "state/BoxNumbers.h"

#include <optional>

// The arithmetic of the canvas window's layout and scrolling, in twips,
// apart from the widgets it is applied to.
namespace canvas {

// A number made whole: the nearest whole number, halves to the even one.
using state::RoundHalfEven;

// What the layout reads.
struct CanvasLayoutInput {
    int mainWidth = 0;      // the main window's outer size
    int mainHeight = 0;
    int toolboxLeft = 0;
    int toolboxWidth = 0;
    int optionsWidth = 0;
    int vscrollWidth = 0;
    int vscrollTop = 0;
    double pageWidth = 0;
    // Which tool windows the canvas stands beside, and how far short of the
    // main window's height the vertical scroll bar stops.
    LayoutCase layoutCase = LayoutCase::Both;
    int vscrollAllowance = kResizeScrollAllowance;
};

// Where the canvas window, its frame, its top bar, its scroll bars and the
// option pane go: the canvas starts at the palette's right edge when the
// palette is shown, else at 0, and takes the width the shown tool windows
// leave; the option pane follows the canvas's right edge while it is shown
// and keeps its place while it is hidden.
struct CanvasLayoutResult {
    int left, top, width, height;  // the canvas window
    int frameWidth;                // Frame3
    int barWidth;                  // the top bar Picture1
    int vscrollLeft, vscrollHeight;
    int hscrollWidth, hscrollTop;
    std::optional<int> optionsLeft;  // nothing: the option pane stays
    bool hscrollVisible;
};

CanvasLayoutResult LayOutCanvas(const CanvasLayoutInput& in);

// The page's place for a scroll value in whole inches: one inch a step,
// with the page's resting place at 0.
inline constexpr int kPageRestLeft = 120;
inline constexpr int kPageRestTop = 550;
int PageLeftForScroll(int value);
int PageTopForScroll(int value);

// The scroll maximum the canvas load gives a page side: half its inches.
int LoadScrollMaximum(double sideTwips);
// The scroll maximum a page-size change gives: the side's inches counted up
// to whole ones, less four, so that at the maximum the page's end (a part
// inch too) lies within four inches of the frame's start.
int ScrollMaximumForInches(double inches);

}  // namespace canvas
