// The page the chart goes on: sizing it in inches and an orientation, the
// paper codes, and the designer's page view (size lists, rulers, scrolling).
#include "DesignerFixture.h"
#include "graph/GraphGlobals.h"

#include "graph/PageSize.h"
#include "platform/dialogs/DialogService.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "support/DesignerAccess.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"
#include "state/Settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

// Checks how a size in inches becomes a page in twips, 1440 to the inch, and how the designer's
// view follows it. The first two tests call the page functions on a bare widget and on plain
// option numbers. The others plot a chart and then choose from the lists, type into the boxes or
// call the designer's methods. A new page size has to reach several places together: the page
// control, the height and width boxes, the shared page setup, the rulers and the scroll ranges.
// Several expected numbers depend on rounding halves to the even number and on the orientation
// being chosen before the paper.
TEST(PageSizeTest, SetCanvasPageSizeByOrientation) {
    // Orientation 0 keeps the sides as passed, 11.69 x 1440 = 16833.6 twips high and 11865.6 wide;
    // 1 exchanges them on the control.
    const struct {
        int orientation;
        float pageHeight, pageWidth;  // twips
    } cases[] = {{0, 11.69f * 1440, 8.24f * 1440}, {1, 8.24f * 1440, 11.69f * 1440}};
    for (const auto& c : cases) {
        QWidget page;
        // Resets the shared page setup, so the values read below cannot be left over from the
        // round before.
        state::ClearSharedState();
        graph::SetCanvasPageSize(page, 11.69, 8.24, c.orientation);
        EXPECT_FLOAT_EQ(ControlHeight(page), c.pageHeight) << c.orientation;
        EXPECT_FLOAT_EQ(ControlWidth(page), c.pageWidth) << c.orientation;
        // The page keeps the portrait height and width.
        EXPECT_EQ(state::Page().Setup().heightInches, 11.69);
        EXPECT_EQ(state::Page().Setup().widthInches, 8.24);
        EXPECT_EQ(state::Page().Setup().orientation, c.orientation);
    }
    QWidget page;
    platform::MoveControl(page, 0, 0, 3000, 2000);
    // The setup gets values that differ from the arguments of the next call, so any write by that
    // call would show.
    state::Page().SetSize(5, state::Page().Setup().widthInches);
    state::Page().SetOrientation(1);
    // Orientation 2 is neither of the two known ones: the control and the setup both stay as they
    // were.
    graph::SetCanvasPageSize(page, 11.69, 8.24, 2);
    // MoveControl takes the width before the height, SetCanvasPageSize the height before the
    // width.
    EXPECT_EQ(ControlWidth(page), 3000);
    EXPECT_EQ(ControlHeight(page), 2000);
    EXPECT_EQ(state::Page().Setup().heightInches, 5);
    EXPECT_EQ(state::Page().Setup().orientation, 1);
}

TEST(PageSizeTest, PaperCodeOfEachSizeOption) {
    // The index is the size option. Option 4 gives 256, the code a custom page gets on OK; option
    // 5 is past the end and gives an empty text.
    const QStringList codes{"9", "8", "12", "13", "256", ""};
    for (int option = 0; option < codes.size(); ++option) EXPECT_EQ(graph::PaperSizeCode(option), codes[option]);
    // A list without a selection has index -1; that too gives an empty text instead of reading out
    // of range.
    EXPECT_EQ(graph::PaperSizeCode(-1), QString());
}

class DesignerPageViewTest : public DesignerFixture {
protected:
    QStringList tileNumbers(const std::vector<QLabel*>& labels) {
        QStringList numbers;
        for (const QLabel* label : labels) numbers << label->text();
        return numbers;
    }
};

TEST_F(DesignerPageViewTest, LandscapeThenAFourTurnsThePageAndFillsTheBoxes) {
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).txtCHeight->setText(QStringLiteral("11"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("8.5"));
    // Choosing the orientation takes the numbers in the boxes and sizes the page with them,
    // without a press of Set: 11 by 8.5 becomes 8.5 x 1440 = 12240 twips high and 15840 wide.
    DesignerUi(d).cmbOri->SetListIndex(graph::kLandscape);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("8.5"));  // the boxes change places
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("11"));
    EXPECT_EQ(ControlHeight(*DesignerUi(d).page), 8.5 * 1440);
    EXPECT_EQ(ControlWidth(*DesignerUi(d).page), 11 * 1440);
    // The setup holds the orientation twice: as text, "1" or "2", and as a number, 0 or 1. Both
    // must change together.
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));
    EXPECT_EQ(state::Page().Setup().orientation, 1);

    EXPECT_EQ(DesignerUi(d).skale.size(), 11u);  // the orientation rebuilds the rulers too
    // 8.5 inches give 8 tiles, as the half goes to the even number.
    EXPECT_EQ(DesignerUi(d).skaleb.size(), 8u);

    // Landscape is already chosen, so the A4 size arrives turned: the short side becomes the
    // height.
    DesignerUi(d).cmbSizeOpts->SetListIndex(graph::kSizeA4);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("8.24"));  // the paper's own size
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("11.69"));
    EXPECT_FLOAT_EQ(ControlHeight(*DesignerUi(d).page), 8.24f * 1440);
    EXPECT_FLOAT_EQ(ControlWidth(*DesignerUi(d).page), 11.69f * 1440);
    // The range is the rounded inches less 3 down and less 6 across: 8.24 gives 8 - 3 = 5, and
    // 11.69 gives 12 - 6 = 6.
    EXPECT_EQ(DesignerUi(d).vs->maximum(), 5);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), 6);
    EXPECT_EQ(state::Page().Setup().sizeOption, graph::kSizeA4);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));
    // The setup keeps the upright height even though the page on view is 8.24 high; whoever reads
    // it must apply the orientation as well.
    EXPECT_EQ(state::Page().Setup().heightInches, 11.69);
    EXPECT_EQ(DesignerUi(d).skale.size(), 12u);  // the rulers follow the page

    DesignerUi(d).cmbOri->SetListIndex(graph::kPortrait);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("11.69"));
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("8.24"));
    // Choosing an orientation is not a toggle: a second swap here would give back 8.24 by 11.69.
    DesignerUi(d).cmbOri->SetListIndex(graph::kPortrait);  // the same orientation again leaves them
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("11.69"));
    EXPECT_EQ(DesignerUi(d).vs->maximum(), 9);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), 2);
}

// A page typed wide stays wide when Landscape is chosen (it prints wide);
// Portrait then turns it.
TEST_F(DesignerPageViewTest, AWidePageStaysWideInLandscape) {
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).txtCHeight->setText(QStringLiteral("7.41"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("10.55"));
    d.cmdSetSize_Click();
    // A tolerance of one twip, since typed inches need not give whole twips: 7.41 x 1440 =
    // 10670.4.
    ASSERT_NEAR(ControlWidth(*DesignerUi(d).page), 10.55 * 1440, 1);
    // The width is already the longer side, so nothing is exchanged, unlike the 11 by 8.5 page of
    // the test before.
    DesignerUi(d).cmbOri->SetListIndex(graph::kLandscape);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("7.41"));
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("10.55"));
    EXPECT_NEAR(ControlWidth(*DesignerUi(d).page), 10.55 * 1440, 1);
    EXPECT_NEAR(ControlHeight(*DesignerUi(d).page), 7.41 * 1440, 1);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));
    // Now the longer side must stand upright, so 7.41 by 10.55 turns into 10.55 by 7.41.
    DesignerUi(d).cmbOri->SetListIndex(graph::kPortrait);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("10.55"));
    EXPECT_NEAR(ControlWidth(*DesignerUi(d).page), 7.41 * 1440, 1);
}

TEST_F(DesignerPageViewTest, RulersHaveATilePerInch) {
    graph::frmGraph& d = PlotSales();
    // Widths and heights are in inches, across and down in tiles. 8.5 gives 8 and 9.5 gives 10 by
    // half-to-even rounding; 0.4 would round to 0, but one tile is kept.
    const struct {
        double width, height;
        size_t across, down;
    } cases[] = {{8.5, 9.5, 8, 10}, {0.4, 2.2, 1, 2}, {21, 3, 21, 3}};
    for (const auto& c : cases) {
        // Only the page control is resized here; BuildRulers takes its tile counts from that
        // control, not from the boxes or the setup.
        platform::MoveControl(*DesignerUi(d).page, ControlLeft(*DesignerUi(d).page), ControlTop(*DesignerUi(d).page), c.width * 1440, c.height * 1440);
        d.BuildRulers();
        // Must stop the test on a wrong count, because back() below needs at least one tile.
        ASSERT_EQ(DesignerUi(d).skale.size(), c.across) << c.width;
        ASSERT_EQ(DesignerUi(d).skaleb.size(), c.down) << c.height;
        for (size_t i = 0; i < DesignerUi(d).skale.size(); ++i) EXPECT_EQ(ControlLeft(*DesignerUi(d).skale[i]), i * 1440.0);
        for (size_t i = 0; i < DesignerUi(d).skaleb.size(); ++i) EXPECT_EQ(ControlTop(*DesignerUi(d).skaleb[i]), i * 1440.0);
        // Tiles are numbered from 0, so the last of 21 reads 20.
        EXPECT_EQ(DesignerUi(d).lblhpos.back()->text(), QString::number(c.across - 1));
        // The number is a child of its tile, so deleting a tile takes its number along.
        EXPECT_EQ(DesignerUi(d).lblvpos.back()->parentWidget(), DesignerUi(d).skaleb.back());
    }
    // The tiles of the larger pages went, their labels with them.
    EXPECT_EQ(DesignerUi(d).hscale->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 21);
    // 21 tiles and 21 numbers inside them. Tiles left over from an earlier round would raise the
    // count.
    EXPECT_EQ(DesignerUi(d).hscale->findChildren<QLabel*>().size(), 42);
}

TEST_F(DesignerPageViewTest, ScrollingMovesThePageAndItsRulerByInches) {
    graph::frmGraph& d = PlotSales();
    // A scroll bar cuts its value to its maximum, so the ranges are widened first; otherwise the
    // values below might not be reached.
    DesignerUi(d).hs->setMaximum(10);
    DesignerUi(d).vs->setMaximum(10);
    DesignerUi(d).hs->setValue(1);
    // One step is one inch: 120 - 1440 = -1320. Page and ruler must get the same offset or the
    // tiles no longer match the page.
    EXPECT_EQ(ControlLeft(*DesignerUi(d).page), 120 - 1440);
    EXPECT_EQ(ControlLeft(*DesignerUi(d).hscale), 120 - 1440);
    DesignerUi(d).vs->setValue(3);
    EXPECT_EQ(ControlTop(*DesignerUi(d).page), 120 - 3 * 1440);
    EXPECT_EQ(ControlTop(*DesignerUi(d).vscale), 120 - 3 * 1440);
    // Zero is a special place, not the formula's 120: the page rests at 280 from the left and 360
    // from the top, leaving a wider margin.
    DesignerUi(d).hs->setValue(0);
    DesignerUi(d).vs->setValue(0);
    EXPECT_EQ(ControlLeft(*DesignerUi(d).page), 280);
    EXPECT_EQ(ControlLeft(*DesignerUi(d).hscale), 280);
    EXPECT_EQ(ControlTop(*DesignerUi(d).page), 360);
    EXPECT_EQ(ControlTop(*DesignerUi(d).vscale), 360);
}

TEST_F(DesignerPageViewTest, ScrollMaximaOfAPage) {
    graph::frmGraph& d = PlotSales();
    // Height first, then width: 12 - 3 = 9 down and 8 - 6 = 2 across.
    d.SetScrollMax(11.69, 8.24);
    EXPECT_EQ(DesignerUi(d).vs->maximum(), 9);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), 2);
    // 8.5 goes down to 8 and leaves 5; 9.5 goes up to 10 and leaves 4.
    d.SetScrollMax(8.5, 9.5);  // halves go to the even number
    EXPECT_EQ(DesignerUi(d).vs->maximum(), 5);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), 4);
    // 2 - 3 and 5 - 6 are both -1, which is held at 0.
    d.SetScrollMax(2, 5);  // a page smaller than the view has nothing to scroll
    EXPECT_EQ(DesignerUi(d).vs->maximum(), 0);
    EXPECT_EQ(DesignerUi(d).hs->maximum(), 0);
}

TEST_F(DesignerPageViewTest, SetSizeSizesTheChartAndDropsTheStoredSize) {
    graph::frmGraph& d = PlotSales();
    // Two pairs with one key: SetSize removes every one of them, where a grid box removes only the
    // first.
    state::AppendSetting(QStringLiteral("PageWidth"), QStringLiteral("5"));
    state::AppendSetting(QStringLiteral("PageWidth"), QStringLiteral("6"));
    state::AppendSetting(QStringLiteral("PageHeight"), QStringLiteral("4"));
    // Width first here, the reverse of SetScrollMax. Both sides are whole pixels at 15 twips each,
    // 624 and 312, so the sizes can be compared exactly.
    d.SetSize(6.5, 3.25);
    EXPECT_EQ(DesignerUi(d).MSChart1->Width(), 6.5 * 1440);
    EXPECT_EQ(DesignerUi(d).MSChart1->Height(), 3.25 * 1440);
    EXPECT_EQ(PairsWithKey("PageWidth"), 0);
    EXPECT_EQ(PairsWithKey("PageHeight"), 0);
}

TEST_F(DesignerPageViewTest, HandlesStickToTheChartsCorners) {
    graph::frmGraph& d = PlotSales();
    // Places the handles from the chart's present position and size, so it has to run again after
    // the chart moves.
    d.stickThem();
    const double left = DesignerUi(d).MSChart1->Left(), top = DesignerUi(d).MSChart1->Top();
    const double right = left + DesignerUi(d).MSChart1->Width(), bottom = top + DesignerUi(d).MSChart1->Height();
    // The handles are 80 twips wide and lie outside the chart: those on the left and top step back
    // by their own size, those on the right and bottom start at its edge.
    const struct {
        QWidget* handle;
        double left, top;
    } corners[] = {{DesignerUi(d).upperLeft, left - 80, top - 80},
                   {DesignerUi(d).upperRight, right, top - 80},
                   {DesignerUi(d).lowerLeft, left - 80, bottom},
                   {DesignerUi(d).lowerRight, right, bottom}};
    for (const auto& c : corners) {
        // Asks whether the handle would show if the page did, so the result does not depend on the
        // page being on screen.
        EXPECT_TRUE(c.handle->isVisibleTo(DesignerUi(d).page));
        EXPECT_EQ(ControlLeft(*c.handle), c.left);
        EXPECT_EQ(ControlTop(*c.handle), c.top);
        EXPECT_EQ(ControlWidth(*c.handle), 80);
    }
}

TEST_F(DesignerPageViewTest, SetChecksTheTypedPageSize) {
    graph::frmGraph& d = PlotSales();
    // Inches are rounded before the limits of 26 high and 22 wide are tested: 26.5 gives 26 and
    // passes, 26.6 gives 27 and fails; 22.5 gives 22, 22.51 gives 23.
    const struct {
        const char* height;
        const char* width;
        const char* message;  // "text / title", or empty when accepted
        // The box that has the focus after a refusal. Too large or empty points at the box
        // concerned; a value that is no positive number leads to the width box, whichever of the
        // two held it.
        QLineEdit* focus;
    } cases[] = {
        {"26.5", "22.5", "", nullptr},  // 26 and 22 in whole inches
        {"26.6", "10", "Maximum Size Limit Exceeds / Maximum Size Error", DesignerUi(d).txtCHeight},
        {"10", "22.51", "Maximum Size Limit Exceeds / Maximum Size Error", DesignerUi(d).txtCWidth},
        {"32768", "10", "Maximum Size Limit Exceeds / Maximum Size Error", DesignerUi(d).txtCHeight},
        {"10", "99999", "Maximum Size Limit Exceeds / Maximum Size Error", DesignerUi(d).txtCWidth},
        {"", "10", "Please Input Height / Value Input Error", DesignerUi(d).txtCHeight},
        {"10", "", "Please Input Width / Value Input Error", DesignerUi(d).txtCWidth},
        {"1o", "10", "Invalid Character / Value Error", DesignerUi(d).txtCWidth},
        {"10", "x", "Invalid Character / Value Error", DesignerUi(d).txtCWidth},
        {"0", "10", "Invalid Character / Value Error", DesignerUi(d).txtCWidth},
        {"10", "-3", "Invalid Character / Value Error", DesignerUi(d).txtCWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " x " + c.width);
        // Brings the page to 5 by 4 inches so that choosing A3 has to size it again, even when the
        // list already stood on A3 after a refused row.
        platform::MoveControl(*DesignerUi(d).page, ControlLeft(*DesignerUi(d).page), ControlTop(*DesignerUi(d).page), 5 * 1440, 4 * 1440);
        DesignerUi(d).cmbSizeOpts->SetListIndex(graph::kSizeA3);
        dialogs.messages.clear();
        // Parks the focus in a box no row expects, so the focus check shows that the refusal moved
        // it.
        DesignerUi(d).txtHeight->setFocus();
        // Typed after the preset, since choosing a paper fills both boxes with its own size.
        DesignerUi(d).txtCHeight->setText(QString::fromLatin1(c.height));
        DesignerUi(d).txtCWidth->setText(QString::fromLatin1(c.width));
        DesignerUi(d).cmdSetSize->click();
        // The numbers in this branch belong to the one accepted row, 26.5 by 22.5; another
        // accepted row would need its own.
        if (!*c.message) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(ControlHeight(*DesignerUi(d).page), 26.5 * 1440);
            EXPECT_EQ(ControlWidth(*DesignerUi(d).page), 22.5 * 1440);
            EXPECT_EQ(DesignerUi(d).cmbSizeOpts->currentText(), QStringLiteral("Custom"));
            EXPECT_EQ(state::Page().Setup().sizeOption, graph::kSizeCustom);
            // 26 - 3 = 23 down, 22 - 6 = 16 across.
            EXPECT_EQ(DesignerUi(d).vs->maximum(), 23);
            EXPECT_EQ(DesignerUi(d).hs->maximum(), 16);
            EXPECT_EQ(DesignerUi(d).skale.size(), 22u);
            continue;
        }
        EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(d.focusWidget(), c.focus);
        // Nothing changed: the A3 page, its option and its rulers stay.
        EXPECT_FLOAT_EQ(ControlHeight(*DesignerUi(d).page), 16.54f * 1440);
        EXPECT_EQ(state::Page().Setup().sizeOption, graph::kSizeA3);
        EXPECT_EQ(DesignerUi(d).cmbSizeOpts->currentText(), QStringLiteral("A3"));
        // The A3 page stands upright, so its width of 11.69 inches gives 12 tiles.
        EXPECT_EQ(DesignerUi(d).skale.size(), 12u);
    }
    // Reads the message of the last row, so that row must stay a refused one: back() on an empty
    // list is undefined.
    EXPECT_EQ(dialogs.messages.back().style, platform::vbExclamation);
}

TEST_F(DesignerPageViewTest, EnterInTheSizeBoxesSetsTheSize) {
    graph::frmGraph& d = PlotSales();
    const auto enter = [](QWidget* box) { testing_support::PressEnter(box); };
    DesignerUi(d).txtCHeight->setText(QStringLiteral("9"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("7"));
    enter(DesignerUi(d).txtCWidth);
    EXPECT_EQ(ControlHeight(*DesignerUi(d).page), 9 * 1440);
    EXPECT_EQ(ControlWidth(*DesignerUi(d).page), 7 * 1440);
    EXPECT_EQ(d.focusWidget(), DesignerUi(d).txtCHeight);  // the width box's Enter moves on to the height box
    DesignerUi(d).txtCHeight->setText(QStringLiteral("6"));
    // Enter in either box applies both of them; here the height goes to 6 x 1440 = 8640 twips.
    enter(DesignerUi(d).txtCHeight);
    EXPECT_EQ(ControlHeight(*DesignerUi(d).page), 6 * 1440);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerPageViewTest, SetAfterAPresetMakesTheCanvasCustom) {
    graph::frmGraph& d = PlotSales();
    // The preset comes first, so the setup holds its option and Set has to replace it with the
    // custom one before OK stores the paper code.
    DesignerUi(d).cmbSizeOpts->SetListIndex(graph::kSizeA3);
    DesignerUi(d).txtCHeight->setText(QStringLiteral("15"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("10.5"));
    d.cmdSetSize_Click();
    d.cmdOk_Click();
    EXPECT_EQ(state::Page().Setup().paperSizeCode, QStringLiteral("256"));
    EXPECT_EQ(state::Page().Setup().heightInches, 15);
    EXPECT_EQ(state::Page().Setup().widthInches, 10.5);
}

TEST_F(DesignerPageViewTest, ChartSizeOkAndCancel) {
    graph::frmGraph& d = PlotSales();
    // The size at the load in twips, kept to check the designer's own record of it, which is in
    // inches.
    const int loadWidth = DesignerUi(d).MSChart1->Width(), loadHeight = DesignerUi(d).MSChart1->Height();
    // The order of the rows counts: a refused row must leave the chart at the size of the last
    // accepted row above it, so the first row has to be an accepted one.
    const struct {
        const char* height;
        const char* width;
        const char* message;
    } cases[] = {
        {"21.99", "21.99", ""},
        {"22", "5", "Overflow / Error"},
        {"5", "22", "Overflow / Error"},
        {"4", "6", ""},
        {"", "5", "Invalid Character / Value Error"},
        {"5", "wide", "Invalid Character / Value Error"},
        // A chart of no pixel would vanish: the size message, as for one too large.
        {"0", "5", "Overflow / Error"},
        {"0.001", "5", "Overflow / Error"},
        {"5", "0.004", "Overflow / Error"},
        {"5", "-1", "Overflow / Error"},
        {"0.006", "5", ""},  // over half a pixel rounds to one
        {"4", "6", ""},
    };
    // The last accepted size in inches. Refused rows do not touch it, and the chart is compared
    // with it after every row.
    double height = 0, width = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " x " + c.width);
        dialogs.messages.clear();
        DesignerUi(d).txtHeight->setText(QString::fromLatin1(c.height));
        DesignerUi(d).txtWidth->setText(QString::fromLatin1(c.width));
        DesignerUi(d).cmdSizeOk->click();
        if (!*c.message) {
            height = QString::fromLatin1(c.height).toDouble();
            width = QString::fromLatin1(c.width).toDouble();
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(c.message)});
        }
        // Whole pixels, the nearest ones.
        EXPECT_EQ(DesignerUi(d).MSChart1->Height(), std::lround(height * 96) * 15);
        EXPECT_EQ(DesignerUi(d).MSChart1->Width(), std::lround(width * 96) * 15);
    }
    // Cancel: the boxes show the size at the load again; the chart keeps its own.
    DesignerUi(d).cmdSizeCancel->click();
    // Cancel writes the recorded inches unrounded, where the boxes show two decimals after a load.
    EXPECT_EQ(DesignerUi(d).txtHeight->text().toDouble(), DesignerState(d).initialChartHeight);
    EXPECT_EQ(DesignerUi(d).txtWidth->text().toDouble(), DesignerState(d).initialChartWidth);
    // The record in inches may lose a fraction of a twip, hence the tolerance.
    EXPECT_NEAR(DesignerState(d).initialChartWidth * 1440, loadWidth, 1);
    EXPECT_NEAR(DesignerState(d).initialChartHeight * 1440, loadHeight, 1);
    // The last row's 6 inches: Cancel resets the boxes, not the chart.
    EXPECT_EQ(DesignerUi(d).MSChart1->Width(), 6 * 1440);

    // SetSize with no size says so and changes nothing, the stored size included.
    state::AppendSetting(QStringLiteral("PageWidth"), QStringLiteral("6"));
    // 0.001 inch is less than half a pixel. NaN compares false with every number, so a range test
    // alone would not single it out; it gets the message for a bad value.
    for (const double width : {0.0, 0.001, std::nan("")}) {
        dialogs.messages.clear();
        d.SetSize(width, 3);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(std::isnan(width) ? "Invalid Character / Value Error"
                                                                                         : "Overflow / Error")})
            << width;
        EXPECT_EQ(DesignerUi(d).MSChart1->Width(), 6 * 1440);
        // The stored width is still there, so the size is checked before the pairs are removed.
        EXPECT_EQ(PairsWithKey("PageWidth"), 1);
    }
}

TEST_F(DesignerPageViewTest, LayoutLeavesRoomForEitherSideBar) {
    graph::frmGraph& d = PlotSales();
    main().resize(1400, 900);
    const QWidget& area = *d.parentWidget();
    const double W = platform::units::PixelsToTwips(area.width()) + 120;
    // 1 leaves room for vbeColors and 450 twips, 0 for vbeGraph and 400. The round with 0 comes
    // last, the same layout the call further down uses.
    for (int which : {1, 0}) {
        d.ResizeControls(which);
        const double frameWidth = which == 1 ? W - DesignerUi(d).vbeColors->Width() - 450 : W - DesignerUi(d).vbeGraph->Width() - 400;
        EXPECT_EQ(ControlWidth(*DesignerUi(d).Frame1), frameWidth) << which;
        EXPECT_EQ(ControlLeft(*DesignerUi(d).vs), frameWidth - ControlWidth(*DesignerUi(d).vs) - 20) << which;
        EXPECT_EQ(ControlWidth(*DesignerUi(d).hs), frameWidth - ControlWidth(*DesignerUi(d).vs) - 400) << which;
        // Placed from vbeColors in both layouts, so OK does not jump when the side bars change
        // over.
        EXPECT_EQ(ControlLeft(*DesignerUi(d).cmdOk), W - DesignerUi(d).vbeColors->Width() - 2500) << which;
    }
    // The chart size boxes show the chart's size with two decimals.
    DesignerUi(d).MSChart1->Move(0, 0, 1440 * 5, 1440 * 3 / 2);
    d.ResizeControls(0);
    EXPECT_EQ(DesignerUi(d).txtWidth->text(), QStringLiteral("5.00"));
    EXPECT_EQ(DesignerUi(d).txtHeight->text(), QStringLiteral("1.50"));
}

TEST_F(DesignerPageViewTest, ALandscapeAThreePageScrolledByAnInch) {
    InstallSkins();
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    OpenSideBar(graph::kBarCanvasSize);
    // Orientation before paper, so that A3 arrives turned, with 11.69 as its height.
    DesignerUi(d).cmbOri->SetListIndex(graph::kLandscape);
    DesignerUi(d).cmbSizeOpts->SetListIndex(graph::kSizeA3);
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("11.69"));
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("16.54"));
    // 16.54 rounds to 17 tiles across and 11.69 to 12 down.
    EXPECT_EQ(DesignerUi(d).skale.size(), 17u);
    EXPECT_EQ(DesignerUi(d).skaleb.size(), 12u);
    // By the same rule the ranges are 17 - 6 = 11 and 12 - 3 = 9, so a step of one inch is within
    // both.
    DesignerUi(d).hs->setValue(1);
    DesignerUi(d).vs->setValue(1);
    EXPECT_EQ(ControlLeft(*DesignerUi(d).page), 120 - 1440);
    EXPECT_EQ(ControlTop(*DesignerUi(d).vscale), 120 - 1440);
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-a3-landscape-scrolled"));
}
