/*
 * Checks the canvas's layout arithmetic with plain numbers, without opening a window. The inputs
 * are window and page sizes in twips, 1440 to the inch. The expected values cover the places of
 * canvas, option pane and scroll bars, the page's offset for a scroll value, the scroll maxima and
 * the number of ruler tiles. Where a size falls on a half, the tests pin down whether it goes to
 * the even neighbour or up.
 */
#include "canvas/CanvasLayout.h"
#include "canvas/InchRuler.h"

#include <gtest/gtest.h>

using namespace canvas;

TEST(CanvasLayout, LaysTheCanvasOutBetweenItsToolWindows) {
    CanvasLayoutInput in;
    in.mainWidth = 12000;
    in.mainHeight = 9000;
    in.toolboxLeft = 0;
    in.toolboxWidth = 1000;
    in.optionsWidth = 3500;
    in.vscrollWidth = 300;
    in.vscrollTop = 600;
    in.pageWidth = 11520;
    const CanvasLayoutResult r = LayOutCanvas(in);
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.top, 0);
    // The width is what the tool windows leave, less 200: 12000 - 1000 - 3500 - 200 = 7300. The
    // pane then starts at 1000 + 7300 = 8300.
    EXPECT_EQ(r.width, 7300);
    EXPECT_EQ(r.height, 8500);
    EXPECT_EQ(r.optionsLeft, 8300);
    EXPECT_EQ(r.frameWidth, 7300);
    EXPECT_EQ(r.barWidth, 12100);
    EXPECT_EQ(r.vscrollLeft, 7010);
    // 9000 less 2400, and the horizontal bar's top follows from it as 600 + 6600.
    EXPECT_EQ(r.vscrollHeight, 6600);
    EXPECT_EQ(r.hscrollWidth, 6880);
    EXPECT_EQ(r.hscrollTop, 7200);
    EXPECT_TRUE(r.hscrollVisible);

    // A page no wider than the frame needs no horizontal bar.
    in.pageWidth = 7300;
    EXPECT_FALSE(LayOutCanvas(in).hscrollVisible);
}

TEST(CanvasLayout, ScrollingMovesThePageAnInchAStep) {
    struct Row {
        int value, left, top;
    };
    // From value 1 on, both offsets are -1440 times the value; value 0 is a rest position with
    // margins of its own, 120 and 550.
    for (const Row& r : {Row{0, 120, 550}, Row{1, -1440, -1440}, Row{3, -4320, -4320}, Row{22, -31680, -31680}}) {
        EXPECT_EQ(PageLeftForScroll(r.value), r.left) << r.value;
        EXPECT_EQ(PageTopForScroll(r.value), r.top) << r.value;
    }
}

TEST(CanvasLayout, WholeInchesAndScrollMaxima) {
    struct Row {
        double inches;
        int whole;
    };
    // The presets, and halves going to the even neighbour.
    for (const Row& r : {Row{8.24, 8}, Row{11.69, 12}, Row{16.54, 17}, Row{9.84, 10}, Row{13.94, 14}, Row{7.17, 7},
                         Row{10.12, 10}, Row{8.5, 8}, Row{9.5, 10}, Row{26.5, 26}})
        EXPECT_EQ(RoundHalfEven(r.inches), r.whole) << r.inches;
    // The load halves the page's inches: an 8 x 12 page gets 4 and 6.
    EXPECT_EQ(LoadScrollMaximum(11520), 4);
    // 17280 / 1440 is 12 inches, and half of that is 6.
    EXPECT_EQ(LoadScrollMaximum(17280), 6);
    EXPECT_EQ(LoadScrollMaximum(1440 * 9), 4);  // 4.5 goes to 4
    // A page-size change: whole inches less four, a part inch counted
    // whole so that the page's end is reached (8.24 as 9, 11.69 as 12).
    EXPECT_EQ(ScrollMaximumForInches(8), 4);
    EXPECT_EQ(ScrollMaximumForInches(12), 8);
    EXPECT_EQ(ScrollMaximumForInches(8.24), 5);
    EXPECT_EQ(ScrollMaximumForInches(11.69), 8);
    EXPECT_EQ(ScrollMaximumForInches(8.5), 5);
    // 3.4 counts as 4, and less four that is 0.
    EXPECT_EQ(ScrollMaximumForInches(3.4), 0);
    // The result is not held at zero for a page under four inches.
    EXPECT_EQ(ScrollMaximumForInches(2), -2);
}

TEST(CanvasLayout, EachViewCaseTakesTheRoomItsToolWindowsLeave) {
    struct Row {
        LayoutCase layoutCase;
        int left, width;
        std::optional<int> optionsLeft;  // nothing: the pane keeps its place
    };
    CanvasLayoutInput in;
    in.mainWidth = 12000;
    in.mainHeight = 9000;
    in.toolboxLeft = 0;
    in.toolboxWidth = 1215;
    in.optionsWidth = 4020;
    in.vscrollWidth = 300;
    in.vscrollTop = 600;
    in.pageWidth = 11520;
    // With this allowance the vertical bar's height is the main height less 2050, against 2400 in
    // the first test, which leaves the field at its default.
    in.vscrollAllowance = kViewToggleScrollAllowance;
    for (const Row& row : {Row{LayoutCase::Both, 1215, 6565, 7780}, Row{LayoutCase::PaneOnly, 0, 7780, 7780},
                           Row{LayoutCase::PaletteOnly, 1215, 10585, std::nullopt},
                           Row{LayoutCase::Neither, 0, 11800, std::nullopt}}) {
        in.layoutCase = row.layoutCase;
        const CanvasLayoutResult r = LayOutCanvas(in);
        const int c = static_cast<int>(row.layoutCase);
        EXPECT_EQ(r.left, row.left) << c;
        EXPECT_EQ(r.width, row.width) << c;
        EXPECT_EQ(r.frameWidth, row.width) << c;
        EXPECT_EQ(r.optionsLeft, row.optionsLeft) << c;
        EXPECT_EQ(r.vscrollHeight, 9000 - 2050) << c;
        EXPECT_EQ(r.vscrollLeft, row.width - 300 + 10) << c;
        EXPECT_EQ(r.hscrollTop, 600 + 9000 - 2050) << c;
        // The bar shows exactly when the page is wider than the frame.
        in.pageWidth = row.width;
        EXPECT_FALSE(LayOutCanvas(in).hscrollVisible) << c;
        in.pageWidth = row.width + 1;
        EXPECT_TRUE(LayOutCanvas(in).hscrollVisible) << c;
        // Puts the page width back, so that the next case starts from the same input.
        in.pageWidth = 11520;
    }
}

TEST(CanvasLayout, ViewFlagsChooseTheCase) {
    // Each flag that is true takes one tool window away: the first the palette, the second the
    // pane.
    EXPECT_EQ(LayoutCaseFor(true, false), LayoutCase::PaneOnly);
    EXPECT_EQ(LayoutCaseFor(false, true), LayoutCase::PaletteOnly);
    EXPECT_EQ(LayoutCaseFor(true, true), LayoutCase::Neither);
    EXPECT_EQ(LayoutCaseFor(false, false), LayoutCase::Both);
}

TEST(InchRuler, TilesCoverThePageAndThreeInchesMore) {
    struct Row {
        double inches;
        int tiles;
    };
    // 8.5 goes to 8 and 9.5 to 10, the even neighbours.
    for (const Row& r : {Row{8, 11}, Row{8.5, 11}, Row{9.5, 13}, Row{22.9, 26}, Row{0, 3}})
        EXPECT_EQ(RulerTileCount(r.inches * kRulerTileTwips), r.tiles) << r.inches;
}
