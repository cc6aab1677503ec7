/*
 * Follows a chart from the hand-over to the page: it floats in HoldGraph inside the tempshp frame
 * until Done paints it or Cancel drops it. The flags in ToolState tell which pieces are floating,
 * and Done and Cancel act on those. Two globals tell a first chart from a later one, and tests set
 * them before the hand-over that depends on them. After Done the tests compare the page with the
 * undo ring and with picIniBuf, the image that Restore uses.
 */
#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using canvas::frmCanvas;
using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
using platform::units::TwipsToPixels;
using testing_support::SaveScreenshot;

class ChartHandOffTest : public CanvasFixture {};

TEST_F(ChartHandOffTest, ChartArrivesOnAnA4Page) {
    const QImage chart = ChartPicture();
    frmCanvas& canvas = HandOverChart(chart);

    // Control sizes are in twips, 1440 to the inch, so the page is 11865.6 wide and 16833.6 high.
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 8.24 * 1440);  // A4's own size
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 11.69 * 1440);
    // The whole-inch sizes are rounded to the nearest inch, not cut: 8.24 becomes 8 and 11.69
    // becomes 12.
    EXPECT_EQ(canvas::gCanvasWidthWhole, 8);
    EXPECT_EQ(canvas::gCanvasHeightWhole, 12);
    EXPECT_EQ(CanvasUi(canvas).HScroll1->maximum(), 4);
    EXPECT_EQ(CanvasUi(canvas).VScroll1->maximum(), 6);

    EXPECT_TRUE(CanvasUi(canvas).HoldGraph->isVisible());
    // Each further chart starts from this same place, which later tests use to work out where it
    // is painted.
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).HoldGraph), 200);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).HoldGraph), 100);
    // One pixel is 15 twips here, so a chart 300 pixels wide takes 4500.
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).HoldGraph), 300 * 15);
    EXPECT_EQ(CanvasUi(canvas).HoldGraph->Picture(), chart);
    EXPECT_TRUE(CanvasUi(canvas).tempshp->isVisible());
    // The frame encloses the chart unevenly. It starts 20 twips to the left and 10 above, and
    // being 30 larger each way it ends 10 past the right edge (4710 against 4700) and 20 past the
    // bottom (3120 against 3100).
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).tempshp), 180);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).tempshp), 90);
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).tempshp), 300 * 15 + 30);
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).tempshp), 200 * 15 + 30);

    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), QStringLiteral("Move and Press Done to Paste anywhere"));
    EXPECT_TRUE(CanvasUi(canvas).picOptions->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).picTools->isVisible());
    // While this is set the chart is waiting for an answer, so the Done and Cancel bar replaces
    // the tools and both tool windows are disabled.
    EXPECT_TRUE(canvas::ToolState().doneHold);
    EXPECT_FALSE(platform::Load<canvas::frmToolbox>(false).isEnabled());
    EXPECT_FALSE(platform::Load<canvas::frmToolOptions>(false).isEnabled());
    // The picture stays on the clipboard while it floats; Done and Cancel both remove it.
    EXPECT_EQ(clipboard.GetImage(), chart);

    for (const char* on : {"mnuFileSave", "mnuFileNew", "mnuFileExport", "mnuEdit", "mnuView", "mnuFilePrev",
                           "mnuFilePrint", "mnuFileImport", "mnuFileOpen", "mnuFileRecent", "mnuEditPaste", "popPaste"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char* off : {"mnuEditUndo", "mnuEditRedo", "mnuFileSaveAs"}) EXPECT_FALSE(enabled(off)) << off;
    for (const char* ticked : {"mnuViewTool", "mnuViewProp", "mnuViewPane", "mnuViewHori"})
        EXPECT_TRUE(main().Item(ticked)->isChecked()) << ticked;
}

TEST_F(ChartHandOffTest, DraggedChartIsPaintedWhereItWasLeft) {
    const QImage chart = ChartPicture();
    frmCanvas& canvas = HandOverChart(chart);
    SaveScreenshot(canvas, QStringLiteral("canvas-floating-chart"));
    SaveScreenshot(main(), QStringLiteral("canvas-main-window-floating-chart"));

    // 600 x 300 twips are 40 x 20 pixels.
    Drag(*CanvasUi(canvas).HoldGraph, QPoint(10, 10), QPoint(50, 30));
    // Only the distance between the two points counts, not where the chart was grabbed: 200 + 600
    // and 100 + 300. The frame moves by the same amount and keeps its offset.
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).HoldGraph), 800);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).HoldGraph), 400);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).tempshp), 780);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).tempshp), 390);

    CanvasUi(canvas).cmdConfirm->click();
    const QImage page = CanvasUi(canvas).MainPic->Image();
    // 800 twips are not a whole number of pixels (53.3), so the expected place goes through the
    // same unit conversion.
    ExpectChartAt(page, chart, QPoint(TwipsToPixels(800), TwipsToPixels(400)));
    EXPECT_FALSE(clipboard.HasImage());
    // The first chart is the base and not a change, so there is nothing to undo: the page becomes
    // slot 0 of the ring and also the restore image.
    EXPECT_FALSE(enabled("mnuEditUndo"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
    EXPECT_EQ(canvas.Ring().Slot(0), page);
    EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), page);

    // The bar is back, the palette is free and the Pointer chosen.
    EXPECT_FALSE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).tempshp->isVisible());
    EXPECT_TRUE(CanvasUi(canvas).picTools->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).picOptions->isVisible());
    EXPECT_FALSE(canvas::ToolState().doneHold);
    const auto& toolbox = platform::Load<canvas::frmToolbox>(false);
    EXPECT_TRUE(toolbox.isEnabled());
    EXPECT_TRUE(platform::Load<canvas::frmToolOptions>(false).isEnabled());
    // Button 1 is the Pointer, and it must be the one button pressed.
    EXPECT_EQ(toolbox.ButtonValue(1), 1);
    for (int i = 2; i <= canvas::frmToolbox::kButtons; ++i) EXPECT_EQ(toolbox.ButtonValue(i), 0) << i;
    EXPECT_EQ(canvas::ToolState().CurrentTool(), canvas::kToolPointer);
    EXPECT_TRUE(canvas::ToolState().pointerMode);
    // The Pointer leaves persistent drawing off. Tests below that paint on the page after Done
    // switch it back on first.
    EXPECT_FALSE(CanvasUi(canvas).MainPic->AutoRedraw());
    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), QStringLiteral("Drag Mouse to Select an area"));
    EXPECT_TRUE(enabled("popExpImgAs"));
    EXPECT_TRUE(enabled("mnuEditSelAll"));
    SaveScreenshot(canvas, QStringLiteral("canvas-page-after-done"));
    SaveScreenshot(main(), QStringLiteral("canvas-main-window-after-done"));
}

TEST_F(ChartHandOffTest, DoneWithoutMovingPaintsAtTheHandOffPlace) {
    const QImage chart = ChartPicture(QSize(120, 90));
    frmCanvas& canvas = PlacedChart(chart);
    ExpectChartAt(CanvasUi(canvas).MainPic->Image(), chart, QPoint(TwipsToPixels(200), TwipsToPixels(100)));
}

TEST_F(ChartHandOffTest, CancelOfTheFirstChartReturnsToTheDesigner) {
    // Loaded and hidden beforehand, so that Cancel has a designer to show again.
    DesignerStandIn& designer = platform::Load<DesignerStandIn>(false);
    designer.hide();
    frmCanvas& canvas = HandOverChart(ChartPicture());
    // Cancelling the first chart unloads the canvas, so its members must not be used from here on.
    CanvasUi(canvas).cmdUnDone->click();

    EXPECT_FALSE(platform::IsLoaded<frmCanvas>());
    EXPECT_FALSE(platform::IsLoaded<canvas::frmToolbox>());
    EXPECT_FALSE(platform::IsLoaded<canvas::frmToolOptions>());
    EXPECT_FALSE(clipboard.HasImage());
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.WindowState(), platform::vbMaximized);
    EXPECT_TRUE(state::gStepGraph);
    for (const char* off : {"mnuView", "mnuEdit", "mnuFileNew", "mnuFileExport", "mnuFileImport", "mnuFileOpen",
                            "mnuFilePrev"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_FALSE(state::gEditingFromCanvas);
    EXPECT_FALSE(state::gCanvasReentered);

    // The designer's next OK makes a fresh canvas: its load runs again.
    const QImage second = ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E));
    frmCanvas& fresh = HandOverChart(second);
    EXPECT_NE(&fresh, &canvas);
    // The waiting state has to be set up anew; a value left from the cancelled canvas would let
    // the chart go without an answer.
    EXPECT_TRUE(canvas::ToolState().doneHold);
    fresh.cmdConfirm_Click();
    ExpectChartAt(CanvasUi(fresh).MainPic->Image(), second, QPoint(TwipsToPixels(200), TwipsToPixels(100)));
}

TEST_F(ChartHandOffTest, CancelOfAFurtherChartKeepsThePage) {
    frmCanvas& canvas = PlacedChart(ChartPicture());
    // A deep copy, so later painting cannot change the expected pixels.
    const QImage page = CanvasUi(canvas).MainPic->Image().copy();

    // Edit > Graph, then the designer's OK with another chart.
    state::gEditingFromCanvas = state::gCanvasReentered = true;
    // The canvas is still loaded, so the hand-over reuses it, and the chart floats above the page
    // that is already there.
    frmCanvas& same = HandOverChart(ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E)));
    EXPECT_EQ(&same, &canvas);
    EXPECT_TRUE(CanvasUi(canvas).HoldGraph->isVisible());
    CanvasUi(canvas).cmdUnDone->click();

    EXPECT_TRUE(platform::IsLoaded<frmCanvas>());
    // A floating chart has not been painted yet, so dropping it leaves both the page and the
    // restore image as they were.
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), page);
    EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), page);
    EXPECT_FALSE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_FALSE(canvas::ToolState().doneHold);
    EXPECT_TRUE(CanvasUi(canvas).picTools->isVisible());
    EXPECT_TRUE(platform::Load<canvas::frmToolbox>(false).isEnabled());
    // Cancel clears both flags; left set, they would make the next project's first chart look like
    // a further one.
    EXPECT_FALSE(state::gCanvasReentered);
    EXPECT_FALSE(state::gEditingFromCanvas);
    EXPECT_FALSE(enabled("mnuEditUndo"));
}

namespace {

// A left click at `at` inside `area`, delivered as the window delivers it:
// to the control under the pointer that takes the mouse.
void ClickAt(QWidget& area, QPoint at) { testing_support::ClickWithMouse(area, at); }

}  // namespace

TEST_F(ChartHandOffTest, DoneAndCancelAnswerOnTheirCaptionsToo) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    const QImage before = CanvasUi(canvas).MainPic->Image().copy();
    SaveScreenshot(*CanvasUi(canvas).picOptions, QStringLiteral("canvas-done-cancel-bar"));
    // The label's geometry is in its parent's coordinates, so its centre serves as a point in the
    // panel. The click lands on the label, which must answer like the button around it.
    ClickAt(*CanvasUi(canvas).picDone, CanvasUi(canvas).lblDone->geometry().center());
    EXPECT_FALSE(canvas::ToolState().doneHold);
    EXPECT_NE(CanvasUi(canvas).MainPic->Image(), before);  // the chart is on the page

    // Edit > Graph and another chart: a click on the word "Cancel" drops it.
    const QImage placed = CanvasUi(canvas).MainPic->Image().copy();
    state::gEditingFromCanvas = state::gCanvasReentered = true;
    HandOverChart(ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E)));
    ClickAt(*CanvasUi(canvas).picCan, CanvasUi(canvas).Label9->geometry().center());
    EXPECT_FALSE(canvas::ToolState().doneHold);
    EXPECT_FALSE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), placed);
    // The edge of the button's panel counts as well.
    HandOverChart(ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E)));
    // Three pixels in from the lower right corner, to show that the button's whole panel answers
    // and not just the middle.
    ClickAt(*CanvasUi(canvas).picDone,
            QPoint(CanvasUi(canvas).picDone->width() - 3, CanvasUi(canvas).picDone->height() - 3));
    EXPECT_FALSE(canvas::ToolState().doneHold);
}

TEST_F(ChartHandOffTest, AFurtherChartIsOneUndoStep) {
    const QImage first = ChartPicture();
    frmCanvas& canvas = PlacedChart(first);
    const QImage before = CanvasUi(canvas).MainPic->Image().copy();

    // With both flags set the next Done counts as an edit of the existing page, which can be
    // undone, and not as a new base.
    state::gEditingFromCanvas = state::gCanvasReentered = true;
    const QImage second = ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E));
    HandOverChart(second);
    Drag(*CanvasUi(canvas).HoldGraph, QPoint(5, 5), QPoint(305, 405));  // well below the first chart
    canvas.cmdConfirm_Click();
    const QImage after = CanvasUi(canvas).MainPic->Image().copy();
    // The drag is in whole pixels, so 300 and 400 are added after the start has been converted.
    // The first chart is 200 pixels high and ends well above this area, so the pixels compared
    // belong to the second one alone.
    EXPECT_EQ(after.copy(QRect(QPoint(TwipsToPixels(200) + 300, TwipsToPixels(100) + 400), second.size())), second);
    EXPECT_TRUE(enabled("mnuEditUndo"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
    EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), before);  // the restore image stays the first placement

    // One Undo brings back the first placement and leaves nothing more to undo; Redo then gives
    // exactly the page that Done made.
    main().Item("mnuEditUndo")->trigger();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), before);
    EXPECT_FALSE(enabled("mnuEditUndo"));
    EXPECT_TRUE(enabled("mnuEditRedo"));
    main().Item("mnuEditRedo")->trigger();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), after);
    EXPECT_FALSE(state::gEditingFromCanvas);
    EXPECT_FALSE(state::gCanvasReentered);
}

TEST_F(ChartHandOffTest, ChartOfAnImportStartedOnTheCanvasBecomesTheNewBase) {
    frmCanvas& canvas = PlacedChart(ChartPicture());
    // Two snapshots give the ring some history, so the checks below show that it was thrown away
    // and not that it was empty from the start.
    canvas.SetImageBuffer();
    canvas.SetImageBuffer();
    ASSERT_TRUE(enabled("mnuEditUndo"));

    // gEditingFromCanvas stays false, which is what separates an import from Edit > Graph. This
    // chart replaces the base instead of adding an undo step.
    state::gCanvasReentered = true;  // File > Import while the canvas is open
    HandOverChart(ChartPicture(QSize(100, 80), qRgb(0xD8, 0x40, 0x2E)));
    canvas.cmdConfirm_Click();
    const QImage page = CanvasUi(canvas).MainPic->Image();
    EXPECT_FALSE(enabled("mnuEditUndo"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
    // The ring starts again at slot 0 with the new page, and slot 1 is gone, so Undo cannot lead
    // back to the project before the import.
    EXPECT_EQ(canvas.Ring().Current(), 0);
    EXPECT_FALSE(canvas.Ring().SlotExists(1));
    EXPECT_EQ(canvas.Ring().Slot(0), page);
    EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), page);
}

TEST_F(ChartHandOffTest, ANewCanvasStartsWithNothingToUndo) {
    // Switched on by hand, otherwise the checks would pass even if the hand-over never touched
    // these items.
    main().Item("mnuEditUndo")->setEnabled(true);  // left on by an earlier canvas
    main().Item("mnuEditRedo")->setEnabled(true);
    HandOverChart(ChartPicture());
    EXPECT_FALSE(enabled("mnuEditUndo"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
}

TEST_F(ChartHandOffTest, WithoutAPictureOnTheClipboardNothingFloats) {
    // A null image leaves the clipboard without a picture. With nothing waiting, the tools must
    // show at once, or the user would face a Done bar with nothing to place.
    frmCanvas& canvas = HandOverChart(QImage());
    EXPECT_FALSE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_FALSE(canvas::ToolState().doneHold);
    EXPECT_TRUE(CanvasUi(canvas).picTools->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).picOptions->isVisible());
}

TEST_F(ChartHandOffTest, RestoreDefaultGivesThePageAsDoneStoredIt) {
    frmCanvas& canvas = PlacedChart(ChartPicture());
    const QImage placed = CanvasUi(canvas).MainPic->Image().copy();
    // Done left persistent drawing off; it has to be on for the black square to become part of the
    // page image.
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    CanvasUi(canvas).MainPic->PaintPicture(ChartPicture(QSize(50, 50), qRgb(0, 0, 0)), 3000, 6000);
    // Takes a snapshot after the drawing, which is what switches Undo on.
    canvas.SetImageBuffer();
    const QImage drawn = CanvasUi(canvas).MainPic->Image().copy();

    dialogs.messageAnswers = {platform::vbNo};
    // After a No the page must still show the square.
    canvas.picClear_Click();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), drawn);
    dialogs.messageAnswers = {platform::vbYes};
    canvas.picClear_Click();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), placed);
    EXPECT_TRUE(enabled("mnuEditUndo"));  // no snapshot taken, none dropped
    EXPECT_EQ(dialogs.MessageLog(), (QStringList{"Are you sure to Restore your Work / Restore Work",
                                                 "Are you sure to Restore your Work / Restore Work"}));
}

TEST_F(ChartHandOffTest, OneDoneCommitsEverythingThatFloats) {
    frmCanvas& canvas = PlacedChart(ChartPicture());
    // As the Insert Image tool leaves the page: persistent drawing, twips.
    canvas::ToolState().pointerMode = false;
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    CanvasUi(canvas).picImg->SetPicture(red);
    // 6000 twips are 400 pixels, which is where the red square is looked for below.
    platform::MoveControl(*CanvasUi(canvas).picImg, 6000, 6000);
    CanvasUi(canvas).picImg->show();
    canvas::ToolState().doneImg = true;
    CanvasUi(canvas).picText->setFont(QFont(QStringLiteral("Verdana"), 10));
    CanvasUi(canvas).picText->setText(QStringLiteral("First\r\nSecond"));
    // The label covers 200 by 100 pixels from (200, 600). The carriage return in its text must
    // give a second line on the page.
    platform::MoveControl(*CanvasUi(canvas).picText, 3000, 9000, 3000, 1500);
    CanvasUi(canvas).picText->show();
    canvas::ToolState().textPending = true;

    canvas.cmdConfirm_Click();
    const QImage page = CanvasUi(canvas).MainPic->Image();
    EXPECT_EQ(page.copy(400, 400, 20, 20), red);
    // Two lines of text from the label's place.
    std::vector<int> inkRows;
    // Notes each pixel row that has a non-white point, once. The scan starts 10 rows above the
    // label, so text painted too high is found as well.
    for (int y = 590; y < 700; ++y)
        for (int x = 200; x < 400; ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                inkRows.push_back(y);
                break;
            }
    // Stops the test here when nothing was painted, since front() on an empty vector is undefined.
    ASSERT_FALSE(inkRows.empty());
    EXPECT_GE(inkRows.front(), 600);
    int runs = 1;
    // A gap in the row numbers starts a new run. Rows 603 to 612 followed by 620 to 629, for
    // instance, would count as two runs, one for each line; the tall letters beside the dotted i
    // keep its dot from adding another.
    for (size_t i = 1; i < inkRows.size(); ++i)
        if (inkRows[i] != inkRows[i - 1] + 1) ++runs;
    EXPECT_EQ(runs, 2);
    // Slot 0 holds the first chart, so two separate snapshots bring the ring to 2, and each piece
    // can be undone by itself.
    EXPECT_EQ(canvas.Ring().Current(), 2);  // a snapshot for the image and one for the text
    EXPECT_TRUE(enabled("mnuEditUndo"));
    EXPECT_FALSE(canvas::ToolState().doneImg);
    EXPECT_FALSE(canvas::ToolState().textPending);
    EXPECT_FALSE(CanvasUi(canvas).picImg->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).picText->isVisible());
}

TEST_F(ChartHandOffTest, CancelOfAMovedSelectionPutsTheAreaBack) {
    frmCanvas& canvas = PlacedChart(ChartPicture());
    const QImage before = CanvasUi(canvas).MainPic->Image().copy();
    // The Move tool cut 40 x 30 pixels out at 1500, 1500 twips and floats them.
    const QRect area(100, 100, 40, 30);
    // Set up by hand as the tool leaves it: picBackUp holds the pixels that were cut out, and the
    // origin says in twips where they belong. 1500 twips are the 100 pixels of the area.
    CanvasUi(canvas).picBackUp.SetPixelSize(area.size());
    CanvasUi(canvas).picBackUp.SetPicture(before.copy(area));
    canvas::ToolState().cutOriginX = 1500;
    canvas::ToolState().cutOriginY = 1500;
    QImage page = before.copy();
    // Blanks the whole page, so the area can match again only if Cancel paints the saved pixels
    // back. That is also why just the area is compared.
    page.fill(Qt::white);
    CanvasUi(canvas).MainPic->SetPicture(page);
    CanvasUi(canvas).picSel->show();
    // This flag tells Cancel that a selection is floating. Without it there would be nothing to
    // say that the saved pixels must go back.
    canvas::ToolState().donePaste = true;

    canvas.cmdUnDone_Click();
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image().copy(area), before.copy(area));
    EXPECT_FALSE(CanvasUi(canvas).picSel->isVisible());
    EXPECT_FALSE(canvas::ToolState().donePaste);
    EXPECT_TRUE(CanvasUi(canvas).picTools->isVisible());
}
