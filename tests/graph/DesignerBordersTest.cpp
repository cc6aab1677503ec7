// The "Graph Properties" borders and titles and the "Graph Settings" value
// limits: what reaches the chart and what the store keeps.
#include "DesignerFixture.h"

#include "graph/SideBarRules.h"
#include "graph/ValueLimits.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ValueTicks.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"

#include <gtest/gtest.h>

namespace pc = platform::chart;

// Drives the designer's border, title and limit controls and compares two outcomes after each
// step: the state of the chart model and the pairs in the settings store. The helpers fetch the
// designer, the chart and the side bar again on each call, so they stay valid after a new plot.
// Border and title pairs are replaced and move to the store's end, while the pairs of the value
// limits pile up, and the checks on the last pairs rest on that order.
class DesignerBordersTest : public DesignerFixture {
protected:
    graph::frmGraph& d() { return designer(); }
    int plotFrame() { return chart().Plot().Backdrop().Frame().Style(); }
    int legendFrame() { return chart().Legend().Backdrop().Frame().Style(); }
    platform::ExplorerBar& sizeBar() { return *DesignerUi(d()).vbeGraph->Bars().Item(graph::kBarChartSize); }
    // The newest pairs, in the order they were stored. A replaced pair is found here too, because
    // replacing takes the old one out and puts the new one at the end.
    QStringList lastPairs(int count) { return StorePairs().mid(StorePairs().size() - count); }
    // Fills all four boxes before the one press of the button, since the limits are checked and
    // taken together. The arguments are raw text, so a case can pass an empty box or a word.
    void SetLimits(const char* minimum, const char* maximum, const char* perLabel, const char* perTick) {
        DesignerUi(d()).txtMinLim->setText(QString::fromLatin1(minimum));
        DesignerUi(d()).txtMaxLim->setText(QString::fromLatin1(maximum));
        DesignerUi(d()).txtMinDiv->setText(QString::fromLatin1(perLabel));
        DesignerUi(d()).txtMaxDiv->setText(QString::fromLatin1(perTick));
        DesignerUi(d()).cmdSet->Click();
    }
    const pc::AxisValueScale& yScale() { return chart().Plot().Axis(pc::kAxisY).ValueScale(); }
};

// Ticking the box with nothing chosen in the list stores the list's index of -1, which is no frame
// style, so the frame stays and the size bar does not fold.
TEST_F(DesignerBordersTest, TickingBeforeAnyChoiceKeepsTheFrameAndStoresMinusOne) {
    PlotSales();
    sizeBar().SetExpanded(true);
    // Read before the tick, so that the test does not depend on which frame a new chart starts
    // with.
    const int frame = plotFrame();
    DesignerUi(d()).optGB->click();
    EXPECT_EQ(d().Styling().graphBorder.on, true);
    EXPECT_TRUE(DesignerUi(d()).cmbGBorder->isEnabled());
    EXPECT_EQ(plotFrame(), frame);
    EXPECT_TRUE(sizeBar().Expanded());
    EXPECT_EQ(lastPairs(2), (QStringList{"GraphBorder:-1", "GBorderOn:True"}));

    // A choice while ticked applies it and folds the chart size bar.
    DesignerUi(d()).cmbGBorder->SetListIndex(pc::kFrameDouble);
    // The list's index serves directly as the frame style: kFrameDouble is entry 2, and 2 is also
    // what the store gets.
    EXPECT_EQ(plotFrame(), pc::kFrameDouble);
    EXPECT_FALSE(sizeBar().Expanded());
    EXPECT_EQ(lastPairs(2), (QStringList{"GraphBorder:2", "GBorderOn:True"}));

    // Unticking takes the frame away and resets the list to "None", so ticking again applies None.
    DesignerUi(d()).optGB->click();
    EXPECT_EQ(plotFrame(), pc::kFrameNone);
    EXPECT_FALSE(DesignerUi(d()).cmbGBorder->isEnabled());
    EXPECT_EQ(DesignerUi(d()).cmbGBorder->ListIndex(), 0);
    EXPECT_EQ(lastPairs(2), (QStringList{"GraphBorder:0", "GBorderOn:False"}));
    // Three changes have stored this key by now (-1, 2 and 0), and one pair is left.
    EXPECT_EQ(PairsWithKey("GraphBorder"), 1);
    EXPECT_EQ(PairsWithKey("GBorderOn"), 1);
    DesignerUi(d()).cmbGBorder->SetListIndex(pc::kFrameThickInner);  // while off: stored as off, frame untouched
    EXPECT_EQ(plotFrame(), pc::kFrameNone);
    EXPECT_EQ(lastPairs(2), (QStringList{"GraphBorder:0", "GBorderOn:False"}));
    // A choice made while the box is off stays selected in the list, and the tick that follows
    // puts it on the chart.
    DesignerUi(d()).cmbGBorder->SetListIndex(pc::kFrameDouble);
    DesignerUi(d()).optGB->click();
    EXPECT_EQ(plotFrame(), pc::kFrameDouble);

    // Off and on again: the first click resets the list to entry 0, so the second brings back no
    // frame although Double was chosen before.
    DesignerUi(d()).optGB->click();
    DesignerUi(d()).optGB->click();
    DesignerUi(d()).cmbGBorder->SetListIndex(0);
    EXPECT_EQ(plotFrame(), pc::kFrameNone);
}

// Both rows are used in turn to show that they share no state: each changes its own frame and
// leaves the other's alone.
TEST_F(DesignerBordersTest, TheLegendRowWorksAlikeOnTheLegendFrame) {
    PlotSales();
    DesignerUi(d()).optLB->click();
    DesignerUi(d()).cmbLBorder->SetListIndex(pc::kFrameThickOuter);
    EXPECT_EQ(legendFrame(), pc::kFrameThickOuter);
    EXPECT_EQ(lastPairs(2), (QStringList{"LegendBorder:4", "LBorderOn:True"}));
    DesignerUi(d()).optGB->click();
    DesignerUi(d()).cmbGBorder->SetListIndex(pc::kFrameSingle);
    EXPECT_EQ(plotFrame(), pc::kFrameSingle);
    EXPECT_EQ(legendFrame(), pc::kFrameThickOuter);
    DesignerUi(d()).optLB->click();
    EXPECT_EQ(legendFrame(), pc::kFrameNone);
    EXPECT_EQ(plotFrame(), pc::kFrameSingle);
    for (const char* key : {"LegendBorder", "LBorderOn", "GraphBorder", "GBorderOn"}) EXPECT_EQ(PairsWithKey(key), 1) << key;
    // The graph pairs were stored after the first legend pairs, yet the legend pairs are last
    // again, because unticking replaced them at the end.
    EXPECT_EQ(lastPairs(2), (QStringList{"LegendBorder:0", "LBorderOn:False"}));
}

// Styles run from 0 to 4; the test tries 5 and -1, the nearest values on either side. -1 matters
// in practice, as it is the index of a list with no choice.
TEST_F(DesignerBordersTest, BorderSettingsOutsideTheFiveStylesChangesNothing) {
    PlotSales();
    // Two different valid styles first, neither of them None, so a frame that was reset or mixed
    // up with the other would show.
    d().BorderSettings(pc::kFrameThickInner);
    d().LegBorderSettings(pc::kFrameDouble);
    // Expanded only after the valid calls, because applying a border folds this bar; from here on
    // a fold could come only from the refused styles.
    sizeBar().SetExpanded(true);
    const int pairs = state::Store().PairCount();
    for (int style : {5, -1}) {
        d().BorderSettings(style);
        d().LegBorderSettings(style);
    }
    EXPECT_EQ(plotFrame(), pc::kFrameThickInner);
    EXPECT_EQ(legendFrame(), pc::kFrameDouble);
    EXPECT_TRUE(sizeBar().Expanded());
    EXPECT_EQ(state::Store().PairCount(), pairs);
}

// Blanks at both ends are cut before the title reaches the chart and the store, so the two hold
// the same text.
TEST_F(DesignerBordersTest, TitlesAreTrimmedShownAndStoredByReplace) {
    PlotSales();
    DesignerUi(d()).txtXTitle->setText(QStringLiteral("  Sales  "));
    DesignerUi(d()).txtYTitle->setText(QStringLiteral("Units "));
    DesignerUi(d()).cmdTitle->Click();
    EXPECT_EQ(chart().Plot().Axis(pc::kAxisX).Title().Text(), QStringLiteral("Sales"));
    EXPECT_EQ(chart().Plot().Axis(pc::kAxisY).Title().Text(), QStringLiteral("Units"));
    EXPECT_EQ(lastPairs(2), (QStringList{"Xtitle:Sales", "Ytitle:Units"}));

    DesignerUi(d()).txtXTitle->clear();
    DesignerUi(d()).txtYTitle->clear();
    DesignerUi(d()).cmdTitle->Click();
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisX).Title().Text().isEmpty());
    EXPECT_TRUE(chart().Plot().Axis(pc::kAxisY).Title().Text().isEmpty());
    // An empty title is stored as a pair with an empty value; the key does not disappear from the
    // store.
    EXPECT_EQ(lastPairs(2), (QStringList{"Xtitle:", "Ytitle:"}));
    EXPECT_EQ(PairsWithKey("Xtitle"), 1);
    EXPECT_EQ(PairsWithKey("Ytitle"), 1);
}

// Each case must give exactly one message, and after all of them the axis scale and the store must
// be as they were.
TEST_F(DesignerBordersTest, LimitBoxesThatAreNotValidAreRefusedAndChangeNothing) {
    PlotSales();
    struct Case {
        const char *minimum, *maximum, *perLabel, *perTick, *message;
    };
    // An empty box has a message of its own; the other cases share a first line, and the range
    // cases add the reason. The widest range follows from the data: from 0 the values reach 36, so
    // the maximum may be 36 * 1000 = 36000; from 10 they reach 26, which gives 10 + 26 * 1000 =
    // 26010, and 26011 is one too many.
    const Case cases[] = {
        {"", "10", "1", "5", "Please enter valid values in the fields "},
        {"0", "10", "1", "", "Please enter valid values in the fields "},
        {"0", "0.0", "0", "0", "Please enter valid values"},
        {"zero", "10", "1", "5", "Please enter valid values"},
        {"10", "10", "1", "5", "Please enter valid values"},
        {"20", "10", "1", "5", "Please enter valid values"},
        {"0", "10", "0", "5", "Please enter valid values"},
        {"0", "10", "1", "40000", "Please enter valid values"},
        // Limits the chart cannot draw: beyond what a double holds whole, or
        // a range that leaves the values (36 at most) a sliver.
        {"0", "1e308", "1", "5",
         "Please enter valid values\n\nThe limits must lie between -1000000000000000 and 1000000000000000."},
        {"-1000000000000001", "10", "1", "5",
         "Please enter valid values\n\nThe limits must lie between -1000000000000000 and 1000000000000000."},
        {"0", "1000000000000", "1", "5",
         "Please enter valid values\n\nWith this minimum the maximum may be at most 36000: the range may be 1000 "
         "times the values' reach from the minimum, a wider one squeezes the chart to a sliver."},
        {"10", "26011", "1", "5",
         "Please enter valid values\n\nWith this minimum the maximum may be at most 26010: the range may be 1000 "
         "times the values' reach from the minimum, a wider one squeezes the chart to a sliver."},
    };
    // Compared after the loop, so a single refused case that switched the scale to fixed limits
    // would be noticed.
    const bool automatic = yScale().Auto();
    const int pairs = state::Store().PairCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Emptied for each case, since the log is compared as a whole list of one message.
        dialogs.messages.clear();
        SetLimits(c.minimum, c.maximum, c.perLabel, c.perTick);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(c.message) + " / Zentrova"});
        EXPECT_EQ(dialogs.messages.back().style, platform::vbOKOnly);
    }
    EXPECT_EQ(yScale().Auto(), automatic);
    EXPECT_EQ(state::Store().PairCount(), pairs);
}

// Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, 1.5 becomes 2. The axis and the
// store both get the rounded number.
TEST_F(DesignerBordersTest, LimitsAreRoundedHalfEvenAndAppendedOnEverySet) {
    // Figures of a size that the largest limits below still show.
    Plot(MakeRecords({"Year", "Units"}, {{"2001", "1200"}, {"2002", "950"}}), QStringLiteral("Year"),
         {QStringLiteral("Units")});
    SetLimits("2.5", "3.5", "1.5", "2.5");
    // Taking limits ends the automatic scale; otherwise the chart would choose its own range.
    EXPECT_FALSE(yScale().Auto());
    EXPECT_EQ(yScale().Minimum(), 2);
    EXPECT_EQ(yScale().Maximum(), 4);
    EXPECT_EQ(yScale().MinorDivision(), 2);
    EXPECT_EQ(yScale().MajorDivision(), 2);
    EXPECT_EQ(lastPairs(4), (QStringList{"MinLimit:2", "MaxLimit:4", "MinDiv:2", "MaxDiv:2"}));

    SetLimits("40000", "1000000", "1", "10");
    // The figures reach 1200 from a minimum of 0, which allows a maximum of about 1200000. With
    // the usual sales figures 150000 would be refused.
    SetLimits("-0.4", "150000", "2", "5");
    EXPECT_EQ(yScale().Minimum(), 0);
    EXPECT_EQ(yScale().Maximum(), 150000);
    // Three sets leave three pairs for a key, unlike borders and titles, so the last pair is the
    // current one.
    EXPECT_EQ(PairsWithKey("MinLimit"), 3);
    EXPECT_EQ(PairsWithKey("MaxDiv"), 3);
    const QStringList pairs = StorePairs();
    EXPECT_TRUE(pairs.contains("MinLimit:40000"));
    EXPECT_TRUE(pairs.contains("MaxLimit:1000000"));
    EXPECT_EQ(lastPairs(4), (QStringList{"MinLimit:0", "MaxLimit:150000", "MinDiv:2", "MaxDiv:5"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The widest limits taken still give a chart with its axes: the value
// labels' ink at the plot's left, where 1e308 left nothing.
TEST_F(DesignerBordersTest, TheWidestLimitsAreDrawn) {
    PlotSales();
    SetLimits("-1000000000000000", "1000000000000000", "1", "5");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    EXPECT_EQ(yScale().Maximum(), 1e15);
    // Written out in full digits, without an exponent.
    EXPECT_EQ(lastPairs(4), (QStringList{"MinLimit:-1000000000000000", "MaxLimit:1000000000000000", "MinDiv:1",
                                         "MaxDiv:5"}));
    const QImage chartImage = DesignerUi(d()).MSChart1->RenderImage();
    // A pixel at the left edge, halfway down, stands for the background colour that the ink is
    // measured against.
    const QRgb back = chartImage.pixel(1, chartImage.height() / 2);
    int ink = 0;
    // Counts the pixels in the left quarter that are more than 100 grey levels darker than the
    // background; each comparison adds 0 or 1.
    for (int y = 0; y < chartImage.height(); ++y)
        for (int x = 0; x < chartImage.width() / 4; ++x) ink += qGray(chartImage.pixel(x, y)) < qGray(back) - 100;
    EXPECT_GT(ink, 200);
    // The highest maximum the refusal message names for a minimum of 0 is itself accepted.
    SetLimits("0", "36000", "1", "5");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Needs no designer, as the text depends on the number alone. The cases cover halves on both sides
// of zero, -0.4 giving "0" without a sign, and large numbers that must not turn into exponents.
TEST(ValueLimitsTest, WholeLimitsAndTheirText) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{0.4, "0"}, Case{-0.4, "0"}, Case{-2.5, "-2"},
                          Case{150000, "150000"}, Case{1e6, "1000000"}, Case{123456789012.0, "123456789012"}})
        EXPECT_EQ(graph::LimitText(c.value), QString::fromLatin1(c.text)) << c.value;
}
