/*
 * Drives the canvas's tools as the palette, mouse and keyboard would, and checks the page, the
 * floating objects, the option pane and the menus. Tests start from a page with a chart already
 * placed and reach a tool through the palette's click handler. Two kinds of tool are covered:
 * those that work straight on the page, and those that float a selection, a text or an image until
 * Done or Cancel. Much of the state is global, so the order of choosing, dragging and confirming
 * matters. Counts of undo snapshots are compared with a value read just before the step under
 * test.
 */
#include "CanvasFixture.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/OptionPaneLink.h"
#include "canvas/ToolBars.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/AutoDrag.h"
#include "platform/forms/FormRegistry.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureReading.h"
#include "state/ProgramTexts.h"
#include "state/StepHost.h"
#include "support/CanvasAccess.h"
#include "support/PictureFiles.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <fcntl.h>
#include <gtest/gtest.h>

using canvas::AreaSel::SelectionRect;
using canvas::frmCanvas;
using canvas::frmToolOptions;
using canvas::frmToolbox;
using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
namespace optionpane = canvas::optionpane;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

}  // namespace

// A canvas with the first chart placed, the Pointer chosen.
class CanvasToolsTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // The pointer is borrowed from the loaded form; the fixture does not own the canvas.
        page = &PlacedChart();
    }

    frmToolbox& toolbox() { return platform::Load<frmToolbox>(false); }
    // Goes through the palette's own click handler, so that everything a press on a tool sets off
    // happens here too.
    void choose(int code) { toolbox().tools_ButtonClick(code); }

    // A left-button drag on the page, in twips of the page.
    void dragOnPage(QPointF from, QPointF to) {
        // The handlers are called directly with page coordinates. The numbers are therefore in the
        // scale the current tool gives the page: twips under the Pointer, pixels under the
        // painting tools.
        CanvasUi(*page).MainPic->MouseDown(platform::vbLeftButton, 0, from.x(), from.y());
        CanvasUi(*page).MainPic->MouseMove(platform::vbLeftButton, 0, to.x(), to.y());
        CanvasUi(*page).MainPic->MouseUp(platform::vbLeftButton, 0, to.x(), to.y());
    }
    void key(Qt::Key code) { testing_support::TypeKey(*CanvasUi(*page).MainPic, code); }
    // A position in the undo ring. Placing the chart may already have moved it, so tests compare
    // it with an earlier reading and not with a fixed number.
    int pushes() const { return page->Ring().Current(); }
    // Cut, Copy and the flips of both menus, on or off.
    std::vector<bool> selectionItems() {
        // The result keeps the order of the names below, eight in all; a comparison with a literal
        // vector has to have that length.
        std::vector<bool> on;
        for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditFIH", "mnuEditFIV", "popCut", "popCopy",
                                 "popFIH", "popFIV"})
            on.push_back(enabled(item));
        return on;
    }

    // Null until SetUp has placed the chart.
    frmCanvas* page = nullptr;
};

// What each tool's choice does to the page and to the option pane's bars.
struct ChoiceCase {
    const char* name;
    int code;
    bool mouse;
    bool pointerMode;
    int scaleMode;
    // The value AutoRedraw must have once the tool is chosen.
    bool keepsDrawing;
    const char* tip;
    // One entry per bar of the option pane; index 0 stands for bar 1.
    canvas::BarChanges bars;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ToolChoiceTest : public CanvasToolsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ToolChoiceTest, SetsThePageAndTheBars) {
    const ChoiceCase& c = GetParam();
    // Every bar open, then every bar shut: a kept bar keeps either state.
    for (const bool before : {true, false}) {
        for (int bar = 1; bar <= 5; ++bar) optionpane::SetBarExpanded(bar, before);
        choose(c.code);
        EXPECT_EQ(canvas::ToolState().mouseEnabled, c.mouse);
        EXPECT_EQ(canvas::ToolState().pointerMode, c.pointerMode);
        EXPECT_EQ(CanvasUi(*page).MainPic->ScaleMode(), c.scaleMode);
        EXPECT_EQ(CanvasUi(*page).MainPic->AutoRedraw(), c.keepsDrawing);
        EXPECT_EQ(CanvasUi(*page).lblTip->text(), state::GetTipText(QString::fromLatin1(c.tip)));
        // None of the tools in this suite may leave the text panel on; the text tool, which turns
        // it on, has its own tests.
        EXPECT_EQ(optionpane::TextPanelEnabled(), false);
        EXPECT_EQ(canvas::ToolState().CurrentTool(), canvas::Tool(c.code));
        for (int bar = 1; bar <= 5; ++bar) {
            const canvas::BarChange change = c.bars[bar - 1];
            // Keep is told from the two fixed outcomes by the double run. Arrow's bar 5 is Keep,
            // so it must be open in the first round and shut in the second, while Line's bar 5 is
            // Collapse and must be shut in both.
            const bool want = change == canvas::BarChange::Keep ? before : change == canvas::BarChange::Expand;
            EXPECT_EQ(optionpane::BarExpanded(bar), want) << "bar " << bar << " opened before: " << before;
        }
    }
}

constexpr auto K = canvas::BarChange::Keep, E = canvas::BarChange::Expand, C = canvas::BarChange::Collapse;

// Move, text and insert image are left out, because they float something or depend on a selection;
// the tests below take them one by one.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolChoiceTest,
    ::testing::Values(ChoiceCase{"Pointer", 1, true, true, platform::vbTwips, false, "14", {C, C, C, C, K}},
                      ChoiceCase{"FreeHand", 5, true, false, platform::vbPixels, true, "08", {E, E, C, C, C}},
                      ChoiceCase{"Erase", 6, true, false, platform::vbPixels, true, "10", {C, C, E, C, C}},
                      ChoiceCase{"Line", 7, true, false, platform::vbPixels, true, "08", {E, E, C, C, C}},
                      ChoiceCase{"Arrow", 8, true, false, platform::vbPixels, true, "08", {E, E, C, C, K}},
                      ChoiceCase{"Eclipse", 9, true, false, platform::vbPixels, true, "08", {E, E, C, C, C}},
                      ChoiceCase{"Rectangle", 10, true, false, platform::vbPixels, true, "08", {E, E, C, C, C}},
                      ChoiceCase{"FillColor", 11, true, false, platform::vbPixels, true, "09", {E, C, C, C, C}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasToolsTest, EraseStartsAtTheSmallestEraser) {
    // A size other than the expected 4, so that the check fails if choosing the eraser leaves the
    // size alone.
    canvas::ToolState().eraserSize = 32;
    choose(canvas::kToolErase);
    EXPECT_EQ(canvas::ToolState().eraserSize, 4);
    EXPECT_EQ(CanvasUi(*page).MainPic->Surface().DrawMode, 13);
}

TEST_F(CanvasToolsTest, PointerDragSelectsOnTheScreenOnly) {
    const QImage before = CanvasUi(*page).MainPic->Image();
    const int ring = pushes();
    // The drag runs up and to the left, so the release point has smaller coordinates than the
    // press.
    dragOnPage({2000, 1500}, {500, 300});

    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditFIH", "mnuEditFIV", "popCut", "popCopy", "popFIH",
                             "popFIV"})
        EXPECT_TRUE(enabled(item)) << item;
    // Exporting the whole image is off while a selection stands; the test of Esc checks that it
    // comes back.
    EXPECT_FALSE(enabled("popExpImgAs"));
    EXPECT_TRUE(canvas::ToolState().SelectionMade());
    // Press and release are kept as they came and are not sorted: the origin stays at 2000, 1500
    // although it is the lower right corner.
    EXPECT_EQ(canvas::ToolState().selOriginX, 2000);
    EXPECT_EQ(canvas::ToolState().selOriginY, 1500);
    EXPECT_EQ(SelectionRect.X2, 500);
    EXPECT_EQ(SelectionRect.Y2, 300);
    // The band may show on the screen surface, but the lasting image has to stay as it was and no
    // snapshot may be pushed.
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    EXPECT_EQ(pushes(), ring);
    // The band shows on the screen: the corner pixel of the band inverted.
    const QImage& screen = CanvasUi(*page).MainPic->Surface().Screen();
    // 15 twips make a pixel, so the corner is at 133, 100. The XOR flips red, green and blue and
    // leaves the alpha byte alone.
    EXPECT_EQ(screen.pixel(2000 / 15, 1500 / 15), before.pixel(2000 / 15, 1500 / 15) ^ 0x00FFFFFF);
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-selection-band"));
    testing_support::SaveScreenshot(toolbox(), QStringLiteral("tool-palette"));
}

TEST_F(CanvasToolsTest, PointerClickOrFlatDragSelectsNothing) {
    const int ring = pushes();
    const std::vector<bool> items = selectionItems();
    // The first end is the press point itself, the second gives a width of zero and the third a
    // height of zero. An area needs both to count as a selection.
    for (const QPointF end : {QPointF(2000, 1500), QPointF(2000, 300), QPointF(500, 1500)}) {
        dragOnPage({2000, 1500}, end);
        EXPECT_EQ(selectionItems(), items);
        EXPECT_FALSE(canvas::ToolState().SelectionMade());
        EXPECT_EQ(pushes(), ring);
        // Screen and image being equal shows that no trace of the band was left behind.
        EXPECT_EQ(CanvasUi(*page).MainPic->Surface().Screen(), CanvasUi(*page).MainPic->Image());
    }
}

TEST_F(CanvasToolsTest, MoveThenCancelGivesThePageBack) {
    const QImage before = CanvasUi(*page).MainPic->Image();
    // 1500 to 3000 twips is pixel 100 up to, but not including, 200: a square of 100 x 100 pixels.
    dragOnPage({1500, 1500}, {3000, 3000});
    choose(canvas::kToolMove);

    EXPECT_TRUE(canvas::ToolState().donePaste);
    EXPECT_TRUE(CanvasUi(*page).picSel->isVisible());
    EXPECT_EQ(ControlLeft(*CanvasUi(*page).picSel), 1500);
    EXPECT_EQ(ControlTop(*CanvasUi(*page).picSel), 1500);
    // The outline stands 30 twips left of the area and 10 above it, and is 50 wider.
    EXPECT_EQ(ControlLeft(*CanvasUi(*page).tempshp), 1470);
    EXPECT_EQ(ControlTop(*CanvasUi(*page).tempshp), 1490);
    EXPECT_EQ(ControlWidth(*CanvasUi(*page).tempshp), 1500 + 50);
    // While something floats, the palette is off and the page ignores the tools, so no second tool
    // can start before Done or Cancel.
    EXPECT_FALSE(toolbox().isEnabled());
    EXPECT_FALSE(canvas::ToolState().mouseEnabled);
    // The cut area is white on the page and floats as it was.
    EXPECT_EQ(CanvasUi(*page).MainPic->Image().pixel(150, 150), kWhite);
    // The floating picture has to match the pixels the page had in the area before the cut.
    EXPECT_EQ(CanvasUi(*page).picSel->Image(), before.copy(100, 100, 100, 100));

    page->cmdUnDone_Click();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    // Cancel also gives up the Move tool and goes back to the Pointer.
    EXPECT_EQ(canvas::ToolState().CurrentTool(), canvas::kToolPointer);
}

TEST_F(CanvasToolsTest, MovedSelectionSurvivesUndoAndRedo) {
    dragOnPage({1500, 1500}, {3000, 3000});
    choose(canvas::kToolMove);
    // The drag is 30 pixels to the right and 20 down; in twips the left edge goes from 1500 to
    // 1950.
    Drag(*CanvasUi(*page).picSel, QPoint(10, 10), QPoint(40, 30));
    EXPECT_EQ(ControlLeft(*CanvasUi(*page).picSel), 1500 + 30 * 15);
    page->cmdConfirm_Click();
    const QImage moved = CanvasUi(*page).MainPic->Image();
    // The selection now starts at pixel 130, 120, so page pixel 150, 150 shows its pixel 20, 30.
    EXPECT_EQ(moved.pixel(150, 150), CanvasUi(*page).picSel->Image().pixel(20, 30));

    page->pUndo();
    // Undo need only change the page here; it is Redo that must bring back the very same pixels.
    EXPECT_NE(CanvasUi(*page).MainPic->Image(), moved);
    page->pRedo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), moved);
}

TEST_F(CanvasToolsTest, MoveWithoutASelectionFloatsNothing) {
    choose(canvas::kToolMove);
    EXPECT_FALSE(canvas::ToolState().donePaste);
    // Choosing Move turns the page's mouse handling off even when there is nothing to move, but
    // the palette stays on, so another tool can be chosen.
    EXPECT_FALSE(canvas::ToolState().mouseEnabled);
    EXPECT_TRUE(toolbox().isEnabled());
}

TEST_F(CanvasToolsTest, EscDropsTheSelectionAndDeleteThenDoesNothing) {
    dragOnPage({1500, 1500}, {3000, 3000});
    // Taken after the drag, which is possible because a selection does not alter the lasting
    // image.
    const QImage before = CanvasUi(*page).MainPic->Image();
    const int ring = pushes();
    key(Qt::Key_Escape);
    EXPECT_FALSE(canvas::ToolState().SelectionMade());
    // Eight entries, one for each item that selectionItems looks at.
    EXPECT_EQ(selectionItems(), std::vector<bool>(8, false));
    EXPECT_TRUE(enabled("popExpImgAs"));
    EXPECT_EQ(CanvasUi(*page).MainPic->Surface().Screen(), before);

    // With the selection gone, Delete must neither paint nor push a snapshot that would make an
    // empty undo step.
    key(Qt::Key_Delete);
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    EXPECT_EQ(pushes(), ring);
}

// Esc on a moved selection drops it as Cancel does: the page as before the
// move, the project buttons back, and a later Done places nothing.
TEST_F(CanvasToolsTest, EscOnAMovedSelectionDropsItAsCancelDoes) {
    // A deep copy taken before the drag, so that nothing done to the page later can reach it.
    const QImage before = CanvasUi(*page).MainPic->Image().copy();
    dragOnPage({1500, 1500}, {3000, 3000});
    choose(canvas::kToolMove);
    // Without a floating selection the checks after Esc would pass without testing anything, hence
    // the assertions.
    ASSERT_TRUE(canvas::ToolState().donePaste);
    ASSERT_NE(CanvasUi(*page).MainPic->Image(), before);  // the area is cut out
    key(Qt::Key_Escape);
    EXPECT_FALSE(canvas::ToolState().donePaste);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    EXPECT_TRUE(CanvasUi(*page).picTools->isVisible());
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    // Done after Esc must find nothing left to place.
    page->cmdConfirm_Click();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
}

TEST_F(CanvasToolsTest, DeleteWhitensTheSelectionOnce) {
    dragOnPage({3000, 3000}, {1500, 1500});  // dragged up and to the left
    const int ring = pushes();
    key(Qt::Key_Delete);
    const QImage& after = CanvasUi(*page).MainPic->Image();
    // The area's first and last pixels: 1500 / 15 is 100, and 3000 / 15 is 200, which already lies
    // outside.
    EXPECT_EQ(after.pixel(100, 100), kWhite);
    EXPECT_EQ(after.pixel(199, 199), kWhite);
    EXPECT_NE(after.pixel(99, 150), kWhite);  // the chart beside the area stays
    // One snapshot for the whole deletion, so that a single Undo takes it back.
    EXPECT_EQ(pushes(), ring + 1);
}

TEST_F(CanvasToolsTest, EscWithASelectAllPendingGivesTheMouseBack) {
    // The pending state is set by hand here, so the test does not depend on the command that
    // normally leads to it.
    canvas::ToolState().selectAll = true;
    canvas::ToolState().mouseEnabled = false;
    CanvasUi(*page).ShpSelAll->show();
    key(Qt::Key_Escape);
    EXPECT_FALSE(CanvasUi(*page).ShpSelAll->isVisible());
    EXPECT_TRUE(canvas::ToolState().mouseEnabled);
    // Esc hides the frame and gives the mouse back but leaves this flag standing; code that reads
    // the flag later must expect that.
    EXPECT_TRUE(canvas::ToolState().selectAll);
}

TEST_F(CanvasToolsTest, RightReleaseOpensTheContextMenu) {
    QMenu* popup = state::Host().Menu(state::MenuId::Popup);
    CanvasUi(*page).MainPic->MouseDown(platform::vbRightButton, 0, 900, 900);
    CanvasUi(*page).MainPic->MouseUp(platform::vbRightButton, 0, 900, 900);
    // The menu is already visible when MouseUp returns, so opening it must not block until a
    // choice is made.
    EXPECT_TRUE(popup->isVisible());
    // Closed again, or the second check below would pass on the menu opened by the first.
    popup->hide();

    // With a select-all pending, also while the page ignores the tools.
    canvas::ToolState().selectAll = true;
    canvas::ToolState().mouseEnabled = false;
    // A release alone is enough in this state; no press comes before it.
    CanvasUi(*page).MainPic->MouseUp(platform::vbRightButton, 0, 900, 900);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
}

TEST_F(CanvasToolsTest, PaintingReleasesPushOneSnapshotEach) {
    choose(canvas::kToolDrawLine);
    // Read after the tool was chosen, so that just the two releases below are counted.
    const int ring = pushes();
    dragOnPage({10, 10}, {50, 50});
    // A press and release of the right button with a painting tool pushes a snapshot as well,
    // which makes the second of the two.
    CanvasUi(*page).MainPic->MouseDown(platform::vbRightButton, 0, 10, 10);
    CanvasUi(*page).MainPic->MouseUp(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(pushes(), ring + 2);
}

class TextToolTest : public CanvasToolsTest {
protected:
    // The text floated and its label at (1000, 800), 2000 x 600 twips.
    QLabel& floatText(const QString& text) {
        // The pane's text is set first, because the label takes it over when the tool is chosen.
        optionpane::SetText(text);
        choose(canvas::kToolDrawText);
        QLabel& label = *CanvasUi(*page).picText;
        platform::MoveControl(label, 1000, 800, 2000, 600);
        // The label was moved directly, so the handles have to be brought to its new corners.
        page->stickThem(label);
        return label;
    }
    // A widget's top-left corner in twips.
    static QPointF at(const QWidget& w) { return {ControlLeft(w), ControlTop(w)}; }
};

TEST_F(TextToolTest, FloatsThePaneTextWithItsHandles) {
    optionpane::SetText(QStringLiteral("Sales 2026"));
    choose(canvas::kToolDrawText);
    QLabel& label = *CanvasUi(*page).picText;
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.text(), QStringLiteral("Sales 2026"));
    EXPECT_EQ(at(label), QPointF(250, 250));
    // The outline starts 5 twips left of the text and 10 above it, unlike the one around a moved
    // selection.
    EXPECT_EQ(at(*CanvasUi(*page).tempshp), QPointF(245, 240));
    EXPECT_TRUE(canvas::ToolState().textPending);
    EXPECT_TRUE(optionpane::TextPanelEnabled());
    // Bars 1 and 4 open for this tool and the other three shut, in whatever state they were
    // before.
    EXPECT_TRUE(optionpane::BarExpanded(1) && optionpane::BarExpanded(4));
    EXPECT_FALSE(optionpane::BarExpanded(2) || optionpane::BarExpanded(3) || optionpane::BarExpanded(5));
    EXPECT_EQ(CanvasUi(*page).lblTip->text(), state::GetTipText(QStringLiteral("11")));
    EXPECT_TRUE(CanvasUi(*page).picOptions->isVisible());
    EXPECT_FALSE(toolbox().isEnabled());
    for (QWidget* h :
         {CanvasUi(*page).upperleft, CanvasUi(*page).upperright, CanvasUi(*page).lowerleft, CanvasUi(*page).lowerright})
        EXPECT_TRUE(h->isVisible());
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-floating-text"));
}

TEST_F(TextToolTest, HandlesStandOutsideTheCornersAndResizeTheText) {
    QLabel& label = floatText(QStringLiteral("Sales"));
    // The upper handles sit 90 twips above the label, 800 - 90 = 710, and the left ones 90 before
    // it, 1000 - 90 = 910. The right and lower ones begin exactly at its edges, 1000 + 2000 and
    // 800 + 600.
    EXPECT_EQ(at(*CanvasUi(*page).upperright), QPointF(3000, 710));
    EXPECT_EQ(at(*CanvasUi(*page).lowerright), QPointF(3000, 1400));
    EXPECT_EQ(at(*CanvasUi(*page).upperleft), QPointF(910, 710));
    EXPECT_EQ(at(*CanvasUi(*page).lowerleft), QPointF(910, 1400));

    // The drop point counts from the label's own top-left corner, so for the lower right handle it
    // is the new size itself.
    page->ResizeByHandle(label, *CanvasUi(*page).lowerright, 1500, 400);
    EXPECT_EQ(ControlWidth(label), 1500);
    EXPECT_EQ(ControlHeight(label), 400);
    EXPECT_EQ(at(*CanvasUi(*page).lowerright), QPointF(2500, 1200));

    // Back to the starting box, so that the second drop is worked out from the same numbers as the
    // first.
    platform::MoveControl(label, 1000, 800, 2000, 600);
    // The upper left handle moves the corner and keeps the opposite one in place: left 1000 + 200,
    // width 2000 - 200, top 800 + 100, height 600 - 100.
    page->ResizeByHandle(label, *CanvasUi(*page).upperleft, 200, 100);
    EXPECT_EQ(at(label), QPointF(1200, 900));
    EXPECT_EQ(ControlWidth(label), 1800);
    EXPECT_EQ(ControlHeight(label), 500);
    EXPECT_EQ(at(*CanvasUi(*page).upperleft), QPointF(1110, 810));
}

TEST_F(TextToolTest, DraggingTheTextTakesItsOutlineAndHandlesAlong) {
    QLabel& label = floatText(QStringLiteral("Sales"));
    const QPointF outline = at(*CanvasUi(*page).tempshp);
    // 20 pixels to the right and 10 down, at 15 twips each, is 300 and 150.
    Drag(label, QPoint(5, 5), QPoint(25, 15));
    EXPECT_EQ(at(label), QPointF(1300, 950));
    EXPECT_EQ(at(*CanvasUi(*page).tempshp), outline + QPointF(300, 150));
    EXPECT_EQ(at(*CanvasUi(*page).upperleft), QPointF(1210, 860));
    // A drag moves the text and must not change its size.
    EXPECT_EQ(ControlWidth(label), 2000);
}

TEST_F(TextToolTest, ADropLeavingNoTextIsRefused) {
    QLabel& label = floatText(QStringLiteral("Sales"));
    page->ResizeByHandle(label, *CanvasUi(*page).upperleft, 2000, 300);  // on the right edge: width 0
    // The drop is refused as a whole: its height of 300 would have been possible, yet neither the
    // place nor the size changes.
    EXPECT_EQ(at(label), QPointF(1000, 800));
    EXPECT_EQ(ControlWidth(label), 2000);
    EXPECT_EQ(at(*CanvasUi(*page).upperleft), QPointF(910, 710));
}

TEST_F(TextToolTest, AHandleDroppedOnTheTextMovesItsCornerAndTheOutline) {
    QLabel& label = floatText(QStringLiteral("Sales"));
    const double outlineWidth = ControlWidth(*CanvasUi(*page).tempshp);
    const double outlineHeight = ControlHeight(*CanvasUi(*page).tempshp);
    // Into the label, 20 pixels left of its right edge and 10 above its
    // bottom: the drop point in the label's twips.
    const QPoint inside(label.width() - 20, label.height() - 10);
    // The drop is given as a point on the screen, so it lands on the label and not on the page
    // beside it.
    ASSERT_TRUE(platform::DropControl(*CanvasUi(*page).lowerright, label.mapToGlobal(inside)));
    // The label's pixels are turned back into twips: in a label 133 pixels wide the drop is at x
    // 113, and the new width is 1695.
    EXPECT_EQ(ControlWidth(label), inside.x() * 15);
    EXPECT_EQ(ControlHeight(label), inside.y() * 15);
    // The outline shrinks by as much as the label does, so the gap between the two stays the same.
    EXPECT_EQ(ControlWidth(*CanvasUi(*page).tempshp), outlineWidth - (2000 - inside.x() * 15));
    EXPECT_EQ(ControlHeight(*CanvasUi(*page).tempshp), outlineHeight - (600 - inside.y() * 15));
    EXPECT_EQ(at(*CanvasUi(*page).lowerright), QPointF(1000 + inside.x() * 15, 800 + inside.y() * 15));
}

// Done prints each line of the text in full from the label's top-left,
// whatever box the label has: lines end at CR LF or at the LF of the
// pane's text box; a tall label leaves its text at its top, not in its
// middle, and a low one cuts no line.
TEST_F(TextToolTest, DonePrintsEachLineInFullFromTheLabelsTopLeft) {
    // The heights are chosen against the text: 400 pixels is far more than one line needs, and 20
    // is too low for three. The tops are kept apart because the search for dark ink below runs
    // over the whole width of the page and could take an earlier row's text for the current one.
    const struct {
        const char* text;
        int top;     // the label's, in pixels of the page
        int height;  // the label's, in pixels
        int lines;
    } texts[] = {{"Quarter\r\nTotals", 250, 60, 2},
                 {"Quarter\nTotals", 330, 60, 2},
                 {"Quarter", 410, 400, 1},
                 {"Quarter\nTotals\nSum", 460, 20, 3}};
    for (const auto& t : texts) {
        QLabel& label = floatText(QString::fromLatin1(t.text));
        // 6000 twips is pixel 400, the left edge that the checks below expect.
        platform::MoveControl(label, 6000, t.top * 15, 2000, t.height * 15);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(20);
        label.setFont(font);
        // Black, so that the printed letters fall under the grey limit of 100 used below.
        platform::SetForeColor(&label, 0x000000);
        // Taken anew in each round, so that text printed by earlier rounds does not count as fresh
        // ink.
        const QImage before = CanvasUi(*page).MainPic->Image().copy();
        const int ring = pushes();
        page->cmdConfirm_Click();

        EXPECT_EQ(pushes(), ring + 1);
        EXPECT_FALSE(label.isVisible());
        EXPECT_FALSE(canvas::ToolState().textPending);
        EXPECT_TRUE(CanvasUi(*page).picTools->isVisible());
        EXPECT_FALSE(CanvasUi(*page).upperleft->isVisible());
        // Ink in one band of a line's height per line below the label's top,
        // each starting near the label's left, and nowhere else.
        const QImage& image = CanvasUi(*page).MainPic->Image();
        const int lineHeight = QFontMetrics(font).height();
        // Starts empty and grows by each changed pixel, so it ends as the smallest box around all
        // the new ink.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        EXPECT_GE(ink.top(), t.top) << t.text << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                    << ink.height();
        EXPECT_LT(ink.top(), t.top + lineHeight / 2) << t.text << ": the text starts at the label's top";
        // One spare pixel per line allows for rounding in the line spacing.
        EXPECT_LT(ink.bottom(), t.top + t.lines * (lineHeight + 1)) << t.text;
        for (int line = 0; line < t.lines; ++line) {
            // Starts at the page's width, so a line without any dark ink fails the upper limit
            // instead of passing unnoticed.
            int leftmost = image.width();
            for (int y = t.top + line * lineHeight; y < t.top + (line + 1) * lineHeight; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) leftmost = std::min(leftmost, x);
            EXPECT_GE(leftmost, 400) << t.text << " line " << line;
            // Four pixels of room for the blank a letter may carry on its left side.
            EXPECT_LE(leftmost, 404) << t.text << " line " << line;
        }
        testing_support::SaveScreenshot(
            main(), QStringLiteral("canvas-text-printed-%1-lines-%2px").arg(t.lines).arg(t.height));
    }
}

// The pixels the floating text shows are those Done leaves on the page
// where it stood.
void ExpectDonePrintsWhatShows(frmCanvas& page) {
    QLabel& label = *CanvasUi(page).picText;
    // Grabbed before Done, which hides the label. Both pictures are brought to the same format, so
    // that their pixel values can be compared directly.
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The label's place in pixels, used below as a place on the page; it has to be read while the
    // label still stands there.
    const QRect at = label.geometry();
    page.cmdConfirm_Click();
    const QImage printed = CanvasUi(page).MainPic->Image().copy(at).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), printed.size());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != printed.pixel(x, y);
    EXPECT_EQ(differ, 0) << "of " << shown.width() * shown.height() << " pixels";
}

// Two lines typed after the tool was chosen, size 24, Bold Italic: the
// floating text grows to show both whole, its outline and handles along,
// and shows the very pixels Done prints. A handle dropped to make its box
// smaller than its text keeps the text whole: Done prints every line in
// full, and the text showed all of it.
TEST_F(TextToolTest, TheFloatingTextShowsWhatDonePrints) {
    frmToolOptions& options = platform::Load<frmToolOptions>(false);
    choose(canvas::kToolDrawText);
    QLabel& label = *CanvasUi(*page).picText;
    // Set after the tool was chosen, so the label has to follow the pane while it already floats.
    optionpane::SetText(QStringLiteral("Hello\nWorld of charts"));
    options.cmbSize->SetListIndex(8);  // "24"
    options.cmbStyl->SetListIndex(3);  // "Bold Italic"
    ASSERT_EQ(label.font().pointSize(), 24);
    ASSERT_TRUE(label.font().bold() && label.font().italic());
    // Measured once both choices have reached the label; the second half of the test relies on the
    // font staying the same.
    const QFontMetrics metrics(label.font());
    EXPECT_GE(label.width(), metrics.horizontalAdvance(QStringLiteral("World of charts")));
    EXPECT_GE(label.height(), 2 * metrics.height());
    EXPECT_TRUE(CanvasUi(*page).tempshp->geometry().contains(label.geometry()));
    // Also after the text has grown by itself, the lower right handle must stand exactly at the
    // label's new corner.
    EXPECT_EQ(at(*CanvasUi(*page).lowerright), at(label) + QPointF(ControlWidth(label), ControlHeight(label)));
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-floating-text-two-lines"));
    ExpectDonePrintsWhatShows(*page);
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-text-printed"));

    optionpane::SetText(QStringLiteral("Quarterly totals\nby region"));
    choose(canvas::kToolDrawText);
    platform::MoveControl(label, 600, 6000);
    // A quarter of a two-line height is about half a line, and a third of the width cannot hold
    // the longer line, so both sides have to grow back.
    page->ResizeByHandle(label, *CanvasUi(*page).lowerright, ControlWidth(label) / 3, ControlHeight(label) / 4);
    EXPECT_GE(label.width(), metrics.horizontalAdvance(QStringLiteral("Quarterly totals")));
    EXPECT_GE(label.height(), 2 * metrics.height());
    EXPECT_EQ(at(*CanvasUi(*page).lowerright), at(label) + QPointF(ControlWidth(label), ControlHeight(label)));
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-floating-text-after-a-smaller-box"));
    ExpectDonePrintsWhatShows(*page);
}

class InsertImageTest : public CanvasToolsTest {
protected:
    static QImage picture() {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(0x20, 0x80, 0x20));
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the image is returned.
        QPainter(&image).fillRect(10, 5, 20, 10, QColor(0xC0, 0x20, 0x20));
        return image;
    }
};

TEST_F(InsertImageTest, EachTypeFloatsAt120AndDonePaintsItThere) {
    const QString bmp = root.filePath(QStringLiteral("logo.bmp"));
    const QString jpg = root.filePath(QStringLiteral("logo.jpg"));
    const QString gif = root.filePath(QStringLiteral("logo.gif"));
    ASSERT_TRUE(picture().save(bmp));
    ASSERT_TRUE(picture().save(jpg, "JPEG", 100));
    // The GIF goes through the program's own encoder, which writes to an open file descriptor.
    const int fd = ::open(gif.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_TRUE(platform::gdiplus::encoders::WriteGif(platform::gdiplus::GpImage(picture()), fd));

    for (const QString& file : {bmp, jpg, gif}) {
        // Queues the answer for the file dialog that choosing the tool opens, so no real dialog
        // waits for input.
        dialogs.fileAnswers.push_back(file);
        choose(canvas::kToolInsertImage);
        ASSERT_TRUE(canvas::ToolState().doneImg) << file.toStdString();
        EXPECT_TRUE(CanvasUi(*page).picImg->isVisible());
        EXPECT_EQ(ControlLeft(*CanvasUi(*page).picImg), 120);
        EXPECT_EQ(ControlTop(*CanvasUi(*page).picImg), 120);
        EXPECT_EQ(ControlLeft(*CanvasUi(*page).tempshp), 100);
        // The outline starts 20 twips before the image and is 35 wider: 600 + 35 = 635.
        EXPECT_EQ(ControlWidth(*CanvasUi(*page).tempshp), 40 * 15 + 35);
        EXPECT_FALSE(toolbox().isEnabled());
        const int ring = pushes();
        const QImage want = CanvasUi(*page).picImg->Picture().copy();  // Done gives the picture back
        page->cmdConfirm_Click();
        EXPECT_EQ(pushes(), ring + 1);
        // 120 twips is 8 pixels, so the painted image lies at 8, 8 on the page.
        const QImage painted = CanvasUi(*page).MainPic->Image().copy(8, 8, 40, 30);
        int off = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (std::abs(qRed(painted.pixel(x, y)) - qRed(want.pixel(x, y))) > 2) ++off;
        // Red may differ by up to 2 from what floated, but no pixel may differ by more.
        EXPECT_EQ(off, 0) << file.toStdString();
        // Pixel 20, 10 lies in the red block, which shows that the picture's content arrived and
        // not just some even colour.
        EXPECT_GT(qRed(painted.pixel(20, 10)), 0xA0) << file.toStdString();
    }
}

// A click on what floats gives it the keys; each arrow key then moves it and
// its outline one pixel; other keys move nothing.
TEST_F(InsertImageTest, ArrowKeysNudgeWhatFloatsOnePixelAPress) {
    const auto nudge = [](QWidget& object, QWidget& outline) {
        EXPECT_EQ(object.focusPolicy(), Qt::ClickFocus) << "a click gives it the keys";
        const QPoint at = object.pos(), outlineAt = outline.pos();
        // Three to the right and one to the left leave 2, three down and one up leave 2 as well;
        // the letter key at the end must add nothing.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
                                  Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_A})
            testing_support::TypeKey(object, key);
        EXPECT_EQ(object.pos(), at + QPoint(2, 2)) << object.objectName().toStdString();
        EXPECT_EQ(outline.pos(), outlineAt + QPoint(2, 2));
    };
    dragOnPage({1500, 1500}, {3000, 3000});
    choose(canvas::kToolMove);
    ASSERT_TRUE(canvas::ToolState().donePaste);
    nudge(*CanvasUi(*page).picSel, *CanvasUi(*page).tempshp);
    // The selection has to be dropped first, since the palette is off while it floats.
    page->cmdUnDone_Click();

    const QString bmp = root.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(picture().save(bmp));
    dialogs.fileAnswers.push_back(bmp);
    choose(canvas::kToolInsertImage);
    ASSERT_TRUE(canvas::ToolState().doneImg);
    nudge(*CanvasUi(*page).picImg, *CanvasUi(*page).tempshp);

    // A click on a corner handle while the image floats: the image keeps
    // its size from now on.
    ASSERT_TRUE(CanvasUi(*page).picImg->AutoSize());
    page->ShowHandles();
    // Press and release at one point: the click itself must end the automatic sizing, without any
    // change of size.
    Drag(*CanvasUi(*page).upperleft, QPoint(2, 2), QPoint(2, 2));
    EXPECT_FALSE(CanvasUi(*page).picImg->AutoSize());
}

// A large photograph is held only while it floats: Cancel and Done give
// its pixels back, and the next image sizes its box anew.
TEST_F(InsertImageTest, ThePictureIsGivenBackAfterCancelAndDone) {
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(qRgb(0x30, 0x60, 0x90));
    const QString path = root.filePath(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(large.save(path));
    const QString small = root.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(picture().save(small));
    const QImage page0 = CanvasUi(*page).MainPic->Image().copy();
    // Cancel comes first because it must leave the page as page0; Done in the second round paints
    // the photograph on it.
    for (const bool done : {false, true}) {
        dialogs.fileAnswers.push_back(path);
        choose(canvas::kToolInsertImage);
        ASSERT_TRUE(canvas::ToolState().doneImg);
        // Makes sure the full picture really was held, so that the null checks below mean
        // something.
        ASSERT_EQ(CanvasUi(*page).picImg->Image().size(), large.size());
        if (done) page->cmdConfirm_Click();
        else page->cmdUnDone_Click();
        EXPECT_TRUE(CanvasUi(*page).picImg->Picture().isNull()) << done;
        EXPECT_TRUE(CanvasUi(*page).picImg->Image().isNull()) << done;
        if (!done) EXPECT_EQ(CanvasUi(*page).MainPic->Image(), page0);
    }
    dialogs.fileAnswers.push_back(small);
    choose(canvas::kToolInsertImage);
    // The box has to take the small picture's 40 x 30 pixels and must not keep the photograph's
    // 3000 x 2000.
    EXPECT_EQ(CanvasUi(*page).picImg->size(), picture().size());
}

TEST_F(InsertImageTest, AnUnreadableFileFloatsNothing) {
    WriteFile(QStringLiteral("broken.jpg"), QByteArray("not a picture"));
    dialogs.fileAnswers.push_back(root.filePath(QStringLiteral("broken.jpg")));
    choose(canvas::kToolInsertImage);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Unexpected error loading image"));
    EXPECT_FALSE(canvas::ToolState().doneImg);
    EXPECT_FALSE(CanvasUi(*page).picImg->isVisible());
    EXPECT_TRUE(CanvasUi(*page).picTools->isVisible());

    // An empty answer stands for a cancelled dialog, which must float nothing and bring no further
    // message: the count stays at the one from the broken file.
    dialogs.fileAnswers.push_back(std::nullopt);  // cancelled
    choose(canvas::kToolInsertImage);
    EXPECT_FALSE(canvas::ToolState().doneImg);
    EXPECT_EQ(dialogs.messages.size(), 1U);
}

TEST_F(InsertImageTest, HostilePicturesAreRefusedAtOnceWithAClearMessage) {
    const QByteArray progressive = testing_support::ProgressiveJpeg({48, 32});
    const QString unexpected = QStringLiteral("Unexpected error loading image");
    const QString fifo = root.filePath(QStringLiteral("fifo.jpg"));
    // Lives to the end of the test, because its last check asks this object about the reading of
    // the FIFO.
    const testing_support::PictureFifo waiting(fifo);
    const struct {
        QString path;
        QString message;
    } cases[] = {
        // A FIFO named like a picture: nothing waits for its writer.
        {fifo, unexpected},
        {WriteFile(QStringLiteral("scans.jpg"), testing_support::WithLastScanRepeated(progressive, 1000)),
         QStringLiteral("The picture is a JPEG of %1 scans: JPEG pictures of up to 100 scans can be opened.")
             .arg(platform::CountJpegScans(progressive) + 1000)},
        {WriteFile(QStringLiteral("huge.jpg"), testing_support::WithClaimedSize(progressive, {40000, 30000})),
         QStringLiteral("The picture is too large (40000 x 30000 pixels): pictures of up to 268435456 pixels can be "
                        "opened.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Emptied for each case, so that exactly one message belongs to the file just chosen.
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(c.path);
        choose(canvas::kToolInsertImage);
        ASSERT_EQ(dialogs.messages.size(), 1U);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_FALSE(canvas::ToolState().doneImg);
        EXPECT_FALSE(CanvasUi(*page).picImg->isVisible());
    }
    EXPECT_FALSE(waiting.WriterCame());
}

TEST_F(InsertImageTest, ALargePictureWithinTheLimitFloats) {
    // 6000 x 6000 pixels take 144 MB, past Qt's own 128 MB for a picture
    // (the picture reading's test reads one of 12000 x 9000).
    {
        // The block lets this image go before the file is read, so that two copies of 144 MB are
        // not held at once.
        QImage large(6000, 6000, QImage::Format_RGB32);
        large.fill(qRgb(0x20, 0x80, 0x20));
        ASSERT_TRUE(large.save(root.filePath(QStringLiteral("large.jpg")), "JPEG", 50));
    }
    dialogs.fileAnswers.push_back(root.filePath(QStringLiteral("large.jpg")));
    choose(canvas::kToolInsertImage);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    ASSERT_TRUE(canvas::ToolState().doneImg);
    // The picture is held at its full size and not scaled down to get under a limit; 36 million
    // pixels are well below the 268435456 that are allowed.
    EXPECT_EQ(CanvasUi(*page).picImg->Picture().size(), QSize(6000, 6000));
    page->picCancel_Click();
}
