// The page the chart goes on: sizing it in inches and an orientation, the
// paper codes, and the designer's page view (size lists, rulers, scrolling).
#include "DesignerFixture.h"
#include "graph/GraphGlobals.h"

#include "graph/PageSize.h"
#include "platform/picture/ControlGeometry.h"
#include "state/Globals.h"
#include "state/Settings.h"

#include <QLabel>
#include <gtest/gtest.h>

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

TEST(PageSizeTest, SetCanvasPageSizeByOrientation) {
    const struct {
        int orientation;
        float pageHeight, pageWidth;  // twips
    } cases[] = {{0, 11.69f * 1440, 8.24f * 1440}, {1, 8.24f * 1440, 11.69f * 1440}};
    for (const auto& c : cases) {
        QWidget page;
        state::ClearSharedState();
        graph::SetCanvasPageSize(page, 11.69, 8.24, c.orientation);
        EXPECT_FLOAT_EQ(ControlHeight(page), c.pageHeight) << c.orientation;
        EXPECT_FLOAT_EQ(ControlWidth(page), c.pageWidth) << c.orientation;
        // The globals keep the portrait height and width.
        EXPECT_EQ(state::gCanvasHeightInches, 11.69);
        EXPECT_EQ(state::gCanvasWidthInches, 8.24);
        EXPECT_EQ(state::gCanvasOrientation, c.orientation);
    }
    QWidget page;
    platform::MoveControl(page, 0, 0, 3000, 2000);
    state::gCanvasHeightInches = 5;
    state::gCanvasOrientation = 1;
    graph::SetCanvasPageSize(page, 11.69, 8.24, 2);
    EXPECT_EQ(ControlWidth(page), 3000);
    EXPECT_EQ(ControlHeight(page), 2000);
    EXPECT_EQ(state::gCanvasHeightInches, 5);
    EXPECT_EQ(state::gCanvasOrientation, 1);
}

TEST(PageSizeTest, PaperCodeOfEachSizeOption) {
    const QStringList codes{"9", "8", "12", "13", "256", ""};
    for (int option = 0; option < codes.size(); ++option) EXPECT_EQ(graph::PaperSizeCode(option), codes[option]);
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
    d.txtCHeight->setText(QStringLiteral("11"));
    d.txtCWidth->setText(QStringLiteral("8.5"));
    d.cmbOri->SetListIndex(graph::kLandscape);
    EXPECT_EQ(d.txtCHeight->text(), QStringLiteral("8.5"));  // the boxes change places
    EXPECT_EQ(d.txtCWidth->text(), QStringLiteral("11"));
    EXPECT_EQ(ControlHeight(*d.page), 8.5 * 1440);
    EXPECT_EQ(ControlWidth(*d.page), 11 * 1440);
    EXPECT_EQ(state::gPaperOrientation, QStringLiteral("2"));
    EXPECT_EQ(state::gCanvasOrientation, 1);

    d.cmbSizeOpts->SetListIndex(graph::kSizeA4);
    EXPECT_EQ(d.txtCHeight->text(), QStringLiteral("8"));
    EXPECT_EQ(d.txtCWidth->text(), QStringLiteral("12"));
    EXPECT_FLOAT_EQ(ControlHeight(*d.page), 8.24f * 1440);
    EXPECT_FLOAT_EQ(ControlWidth(*d.page), 11.69f * 1440);
    EXPECT_EQ(d.vs->maximum(), 5);
    EXPECT_EQ(d.hs->maximum(), 6);
    EXPECT_EQ(graph::gCanvasSizeOption, graph::kSizeA4);
    EXPECT_EQ(state::gPaperOrientation, QStringLiteral("2"));
    EXPECT_EQ(state::gCanvasHeightInches, 11.69);
    EXPECT_EQ(d.skale.size(), 12u);  // the rulers follow the page

    d.cmbOri->SetListIndex(graph::kPortrait);
    EXPECT_EQ(d.txtCHeight->text(), QStringLiteral("12"));
    EXPECT_EQ(d.txtCWidth->text(), QStringLiteral("8"));
    d.cmbOri->SetListIndex(graph::kPortrait);  // the same orientation again leaves them
    EXPECT_EQ(d.txtCHeight->text(), QStringLiteral("12"));
    EXPECT_EQ(d.vs->maximum(), 9);
    EXPECT_EQ(d.hs->maximum(), 2);
}

TEST_F(DesignerPageViewTest, RulersHaveATilePerInch) {
    graph::frmGraph& d = PlotSales();
    const struct {
        double width, height;
        size_t across, down;
    } cases[] = {{8.5, 9.5, 8, 10}, {0.4, 2.2, 1, 2}, {21, 3, 21, 3}};
    for (const auto& c : cases) {
        platform::MoveControl(*d.page, ControlLeft(*d.page), ControlTop(*d.page), c.width * 1440, c.height * 1440);
        d.BuildRulers();
        ASSERT_EQ(d.skale.size(), c.across) << c.width;
        ASSERT_EQ(d.skaleb.size(), c.down) << c.height;
        for (size_t i = 0; i < d.skale.size(); ++i) EXPECT_EQ(ControlLeft(*d.skale[i]), i * 1440.0);
        for (size_t i = 0; i < d.skaleb.size(); ++i) EXPECT_EQ(ControlTop(*d.skaleb[i]), i * 1440.0);
        EXPECT_EQ(d.lblhpos.back()->text(), QString::number(c.across - 1));
        EXPECT_EQ(d.lblvpos.back()->parentWidget(), d.skaleb.back());
    }
    // The tiles of the larger pages went, their labels with them.
    EXPECT_EQ(d.hscale->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 21);
    EXPECT_EQ(d.hscale->findChildren<QLabel*>().size(), 42);
}

TEST_F(DesignerPageViewTest, ScrollingMovesThePageAndItsRulerByInches) {
    graph::frmGraph& d = PlotSales();
    d.hs->setMaximum(10);
    d.vs->setMaximum(10);
    d.hs->setValue(1);
    EXPECT_EQ(ControlLeft(*d.page), 120 - 1440);
    EXPECT_EQ(ControlLeft(*d.hscale), 120 - 1440);
    d.vs->setValue(3);
    EXPECT_EQ(ControlTop(*d.page), 120 - 3 * 1440);
    EXPECT_EQ(ControlTop(*d.vscale), 120 - 3 * 1440);
    d.hs->setValue(0);
    d.vs->setValue(0);
    EXPECT_EQ(ControlLeft(*d.page), 280);
    EXPECT_EQ(ControlLeft(*d.hscale), 280);
    EXPECT_EQ(ControlTop(*d.page), 360);
    EXPECT_EQ(ControlTop(*d.vscale), 360);
}

TEST_F(DesignerPageViewTest, ScrollMaximaOfAPage) {
    graph::frmGraph& d = PlotSales();
    d.SetScrollMax(11.69, 8.24);
    EXPECT_EQ(d.vs->maximum(), 9);
    EXPECT_EQ(d.hs->maximum(), 2);
    d.SetScrollMax(8.5, 9.5);  // halves go to the even number
    EXPECT_EQ(d.vs->maximum(), 5);
    EXPECT_EQ(d.hs->maximum(), 4);
    d.SetScrollMax(2, 5);  // a page smaller than the view has nothing to scroll
    EXPECT_EQ(d.vs->maximum(), 0);
    EXPECT_EQ(d.hs->maximum(), 0);
}

TEST_F(DesignerPageViewTest, SetSizeSizesTheChartAndDropsTheStoredSize) {
    graph::frmGraph& d = PlotSales();
    state::AppendSetting(QStringLiteral("PageWidth"), QStringLiteral("5"));
    state::AppendSetting(QStringLiteral("PageWidth"), QStringLiteral("6"));
    state::AppendSetting(QStringLiteral("PageHeight"), QStringLiteral("4"));
    d.SetSize(6.5, 3.25);
    EXPECT_EQ(d.MSChart1->Width(), 6.5 * 1440);
    EXPECT_EQ(d.MSChart1->Height(), 3.25 * 1440);
    EXPECT_EQ(PairsWithKey("PageWidth"), 0);
    EXPECT_EQ(PairsWithKey("PageHeight"), 0);
}

TEST_F(DesignerPageViewTest, HandlesStickToTheChartsCorners) {
    graph::frmGraph& d = PlotSales();
    d.stickThem();
    const double left = d.MSChart1->Left(), top = d.MSChart1->Top();
    const double right = left + d.MSChart1->Width(), bottom = top + d.MSChart1->Height();
    const struct {
        QWidget* handle;
        double left, top;
    } corners[] = {{d.upperLeft, left - 80, top - 80},
                   {d.upperRight, right, top - 80},
                   {d.lowerLeft, left - 80, bottom},
                   {d.lowerRight, right, bottom}};
    for (const auto& c : corners) {
        EXPECT_TRUE(c.handle->isVisibleTo(d.page));
        EXPECT_EQ(ControlLeft(*c.handle), c.left);
        EXPECT_EQ(ControlTop(*c.handle), c.top);
        EXPECT_EQ(ControlWidth(*c.handle), 80);
    }
}
