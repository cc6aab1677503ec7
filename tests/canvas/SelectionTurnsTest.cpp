/*
 * Tests for flipping and turning a selected area of the page. The area is cut out of the page and
 * floats in its own control, with a second copy in a store picture; flips change both and leave
 * the page alone. Done then paints the floating picture into the page, and Cancel puts the old
 * area back. Shared tool state tells a flip whether the area already floats, and so whether it
 * still has to be cut. One group of tests calls the page's methods on a prepared floating
 * selection, the other goes through the menus.
 */
#include "SelectionFixture.h"

#include "canvas/AreaSel.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/PictureTurns.h"
#include "canvas/frmDeg.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using canvas::AreaSel::SelectionRect;
using canvas::frmCanvas;
using canvas::MirrorAxis;
using canvas::MirrorPicture;

// The area selected up-left, cut and floating where it was, as a first flip
// floats it.
class SelectionTurnsTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        select({3000, 3000}, {1500, 1500});
        // The cut has to reach the page's persistent image, since the tests read Image(); with the
        // flag off it would touch the screen only.
        CanvasUi(*page).MainPic->SetAutoRedraw(true);
        canvas::AreaSel::CutSelection(*page);
        CanvasUi(*page).MainPic->SetAutoRedraw(false);
        platform::MoveControl(*CanvasUi(*page).picSel, SelectionRect.X1, SelectionRect.Y1);
        CanvasUi(*page).picSel->show();
        page->ShowDoneBar();
        // Marks the area as already cut, so a flip mirrors the floating picture instead of cutting
        // the page again.
        canvas::ToolState().flipFloating = true;
    }
};

TEST_F(SelectionTurnsTest, FlipsMirrorTheFloatingPictureAndItsStoreAndTwiceGiveItBack) {
    ASSERT_EQ(CanvasUi(*page).picSel->Image(), area);
    page->fPicH();
    // A flip also leaves 90 in rotateDegrees, the value rtDeg reads as its angle.
    EXPECT_EQ(canvas::ToolState().rotateDegrees, 90);
    EXPECT_EQ(CanvasUi(*page).picSel->Image(), MirrorPicture(area, MirrorAxis::LeftRight));
    EXPECT_EQ(CanvasUi(*page).StorePic.Picture(), CanvasUi(*page).picSel->Image());
    page->fPicH();
    EXPECT_EQ(CanvasUi(*page).picSel->Image(), area);
    page->fPicV();
    EXPECT_EQ(CanvasUi(*page).picSel->Image(), MirrorPicture(area, MirrorAxis::TopBottom));
    EXPECT_EQ(CanvasUi(*page).StorePic.Picture(), CanvasUi(*page).picSel->Image());
}

TEST_F(SelectionTurnsTest, DoneOfAFlippedSelectionSurvivesUndoAndRedo) {
    page->fPicH();
    page->cmdConfirm_Click();
    const QImage flipped = CanvasUi(*page).MainPic->Image();
    EXPECT_EQ(flipped.copy(100, 100, 100, 100), MirrorPicture(area, MirrorAxis::LeftRight));
    EXPECT_FALSE(canvas::ToolState().flipFloating);

    page->pUndo();
    EXPECT_NE(CanvasUi(*page).MainPic->Image(), flipped);
    page->pRedo();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), flipped);
}

TEST_F(SelectionTurnsTest, CancelOfAFlippedSelectionPaintsTheAreaBack) {
    page->fPicV();
    page->cmdUnDone_Click();
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
}

TEST_F(SelectionTurnsTest, AQuarterTurnGoesIntoThePageAtTheSelectionsCorner) {
    QImage turned(100, 100, QImage::Format_RGB32);
    turned.fill(Qt::white);
    // The expected pixels come from RotatePicture itself, painted into a white image as large as
    // the area, because a quarter turn of 100 x 100 keeps its size.
    canvas::RotatePicture(area, turned, 3.14159265358979 / 2);
    const int ring = page->Ring().Current();

    // rtDeg takes its angle from the shared state. A quarter turn fills the selection's rectangle
    // exactly, so it goes into the page at once, without Done, and moves the ring on by one.
    canvas::ToolState().rotateDegrees = 90;
    page->rtDeg();
    EXPECT_FALSE(CanvasUi(*page).picSel->isVisible());
    EXPECT_EQ(CanvasUi(*page).MainPic->Image().copy(100, 100, 100, 100), turned);
    EXPECT_EQ(canvas::ToolState().rotateDegrees, 0);
    EXPECT_EQ(page->Ring().Current(), ring + 1);
}

TEST_F(SelectionTurnsTest, AnyOtherAngleFloatsInTheDiagonalSquare) {
    const QImage cutPage = CanvasUi(*page).MainPic->Image();
    canvas::ToolState().rotateDegrees = 45;
    page->rtDeg();
    EXPECT_TRUE(CanvasUi(*page).picSel->isVisible());
    // The diagonal of 100 x 100 is 141.4, which gives 141 whole pixels. The turned picture only
    // floats here, so the page stays as it was after the cut.
    EXPECT_EQ(CanvasUi(*page).picSel->Image().size(), QSize(141, 141));
    EXPECT_EQ(CanvasUi(*page).StorePic.Picture(), CanvasUi(*page).picSel->Image());
    EXPECT_EQ(canvas::ToolState().rotateDegrees, 270);
    EXPECT_EQ(CanvasUi(*page).MainPic->Image(), cutPage);
}

TEST(DegreePrompt, ReadsWholeNumbersOfTheSixteenBitRangeOnly) {
    struct Case { const char* text; std::optional<int16_t> degrees; };
    // Spaces around the number are accepted. 32767 is the largest int16_t, so 32768 must give no
    // value instead of wrapping to -32768.
    for (const Case& c : {Case{"0", 0}, Case{" 90 ", 90}, Case{"-45", -45}, Case{"32767", 32767},
                          Case{"32768", std::nullopt}, Case{"12.5", std::nullopt}, Case{"", std::nullopt},
                          Case{"ninety", std::nullopt}})
        EXPECT_EQ(canvas::ParseDegrees(QString::fromLatin1(c.text)), c.degrees) << c.text;
}

TEST_F(SelectionTurnsTest, DegreePromptRotatesOrStaysOpenOnABadAngle) {
    auto& prompt = platform::Load<canvas::frmDeg>();
    EXPECT_EQ(prompt.txtDeg->text(), QStringLiteral("0"));
    prompt.txtDeg->setText(QStringLiteral("a lot"));
    prompt.cmdRotate->click();
    EXPECT_TRUE(platform::FormRegistry::Instance().IsLoaded<canvas::frmDeg>());

    prompt.txtDeg->setText(QStringLiteral("180"));
    // This click turns the selection and unloads the form, so the checks after it use the registry
    // and the page, not prompt.
    prompt.cmdRotate->click();
    EXPECT_FALSE(platform::FormRegistry::Instance().IsLoaded<canvas::frmDeg>());
    EXPECT_EQ(canvas::ToolState().rotateDegrees, 90);
    QImage turned(100, 100, QImage::Format_RGB32);
    turned.fill(Qt::white);
    canvas::RotatePicture(area, turned, 3.14159265358979);
    EXPECT_EQ(CanvasUi(*page).MainPic->Image().copy(100, 100, 100, 100), turned);
}

// The menus' flips on a Pointer selection of the placed chart.
class MenuFlipTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        choosePointer();
    }
};

TEST_F(MenuFlipTest, FirstFlipFloatsTheMirroredAreaOverTheWhiteAreaFromEitherDragDirection) {
    // Both drags enclose the same area, and the results must not depend on which corner came
    // first.
    for (const bool upLeft : {false, true}) {
        if (upLeft)
            select({3000, 3000}, {1500, 1500});
        else
            select({1500, 1500}, {3000, 3000});
        click("mnuEditFIH");
        EXPECT_TRUE(canvas::ToolState().flipFloating);
        EXPECT_TRUE(canvas::ToolState().oClick);
        EXPECT_FALSE(canvas::ToolState().mouseEnabled);
        EXPECT_EQ(CanvasUi(*page).MainPic->Image().pixel(150, 150), qRgb(255, 255, 255));
        EXPECT_EQ(CanvasUi(*page).picSel->Image(), MirrorPicture(area, MirrorAxis::LeftRight));
        EXPECT_EQ(platform::ControlLeft(*CanvasUi(*page).picSel), 1500) << upLeft;
        EXPECT_EQ(platform::ControlTop(*CanvasUi(*page).picSel), 1500) << upLeft;
        // The frame starts 10 twips left of the picture and is 40 wider: 1490 + 1540 = 3030, so it
        // ends 30 beyond the picture's right edge at 3000.
        EXPECT_EQ(platform::ControlLeft(*CanvasUi(*page).tempshp), 1490);
        EXPECT_EQ(platform::ControlWidth(*CanvasUi(*page).tempshp), 1500 + 40);
        EXPECT_FALSE(enabled("mnuEditCopy"));
        if (upLeft) testing_support::SaveScreenshot(main(), QStringLiteral("canvas-flipped-selection"));

        click("popFIH");  // a second flip mirrors it back without cutting
        EXPECT_EQ(CanvasUi(*page).picSel->Image(), area);
        click("mnuEditFIV");
        EXPECT_EQ(CanvasUi(*page).picSel->Image(), MirrorPicture(area, MirrorAxis::TopBottom));

        // Cancel gives the page its old pixels back, so the second round starts from the same
        // picture.
        page->cmdUnDone_Click();
        EXPECT_EQ(CanvasUi(*page).MainPic->Image(), before);
        EXPECT_FALSE(canvas::ToolState().flipFloating);
        EXPECT_FALSE(canvas::ToolState().oClick);
        choosePointer();
    }
}

// A selection made with the Pointer, then a painting tool chosen (the flips
// stay enabled): a flip leaves the page, its menus and the tool as they are,
// and the tool still draws.
TEST_F(MenuFlipTest, AFlipWithAPaintingToolChosenDoesNothing) {
    select({1500, 1500}, {3000, 3000});
    platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(canvas::kToolFreeHand);
    ASSERT_TRUE(enabled("mnuEditFIH"));
    // The page and the menu state are recorded after the tool change, so the loop sees only what
    // the flips do.
    const QImage page0 = CanvasUi(*page).MainPic->Image();
    const bool selectAll = enabled("mnuEditSelAll");
    for (const char* flip : {"mnuEditFIH", "popFIV"}) {
        click(flip);
        EXPECT_FALSE(canvas::ToolState().flipFloating) << flip;
        EXPECT_FALSE(CanvasUi(*page).picSel->isVisible()) << flip;
        EXPECT_FALSE(CanvasUi(*page).picOptions->isVisible()) << flip;
        EXPECT_EQ(CanvasUi(*page).MainPic->Image(), page0) << flip;
        EXPECT_TRUE(canvas::ToolState().mouseEnabled) << flip;
        EXPECT_EQ(enabled("mnuEditSelAll"), selectAll) << flip;
    }
    // Free Hand still draws.
    CanvasUi(*page).MainPic->MouseDown(platform::vbLeftButton, 0, 50, 400);
    // 50 to 250 twips is about pixels 3 to 16, a stroke long enough to change the page.
    CanvasUi(*page).MainPic->MouseMove(platform::vbLeftButton, 0, 250, 400);
    CanvasUi(*page).MainPic->MouseUp(platform::vbLeftButton, 0, 250, 400);
    EXPECT_NE(CanvasUi(*page).MainPic->Image(), page0);
}
