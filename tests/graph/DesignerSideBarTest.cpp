// The designer's side bar: its bars, the accordion of their headers, the
// colour bar in its place, and switching the graph type from its links.
#include "DesignerFixture.h"
#include "graph/GraphGlobals.h"

#include "graph/SideBarRules.h"
#include "platform/chart/ChartCodes.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

using platform::ExplorerBar;
namespace pc = platform::chart;

namespace {

// A click on the bar's header, as the user gives it: the wheel turned over
// the side bar's scroll bar (over a panel it would turn the panel's boxes)
// until the header shows, then the header clicked.
void clickHeader(platform::ExplorerBarControl& control, const ExplorerBar& bar) {
    // Header rectangles are in the coordinates of this inner widget, which moves under the
    // viewport as the side bar scrolls. What is visible is therefore worked out in the viewport's
    // coordinates and then mapped to the content's.
    QWidget* content = control.widget();
    QWidget* viewport = control.viewport();
    QScrollBar& scroll = *control.verticalScrollBar();
    // What of the bars shows: the viewport, as far as the widgets round it
    // and the window let it show.
    const auto shownPart = [&] {
        QRect shown = viewport->rect();
        // Starts with the viewport itself and goes up through its parents, cutting the rectangle
        // down to each one's area. The break comes after the cut, so the window counts too, but
        // nothing above it does.
        for (QWidget* around = viewport;; around = around->parentWidget()) {
            shown &= QRect(viewport->mapFrom(around, QPoint(0, 0)), around->size());
            if (around->isWindow()) break;
        }
        return QRect(content->mapFrom(viewport, shown.topLeft()), shown.size());
    };
    // The visible part and the header's place are asked for anew on each turn, because every turn
    // moves the content. A header above the visible part turns the wheel by 1, one below by -1;
    // the limit of 100 ends the loop for a header that can't be reached.
    for (int turn = 0; turn < 100 && !shownPart().contains(control.HeaderRect(bar).center()); ++turn)
        testing_support::TurnWheel(scroll, scroll.rect().center(),
                                   control.HeaderRect(bar).center().y() < shownPart().top() ? 1 : -1);
    // A failed ASSERT returns from this helper only; the calling test goes on and its own checks
    // fail after it.
    ASSERT_TRUE(shownPart().contains(control.HeaderRect(bar).center())) << "the header never came into view";
    testing_support::ClickWithMouse(*content, control.HeaderRect(bar).center());
}

// The positions of the bars that are open.
std::vector<int> openBars(const platform::ExplorerBarControl& control) {
    std::vector<int> open;
    // Bars are counted from 1, and the result is in rising order, so it can be compared directly
    // with a list such as {1, 2, 4}.
    for (int p = 1; p <= control.Bars().Count(); ++p)
        if (control.Bars().Item(p)->Expanded()) open.push_back(p);
    return open;
}

}  // namespace

// Adds short ways to a bar, to a graph type link and to the stored graph types. All go through the
// current designer or the store, so a chart must have been plotted first.
class DesignerSideBarTest : public DesignerFixture {
protected:
    // Positions run from 1 to 10, and the item found is dereferenced unchecked.
    ExplorerBar& bar(int position) { return *DesignerUi(designer()).vbeGraph->Bars().Item(position); }
    // Calls the form's handler directly, with no mouse and no need for the link to be in view. The
    // key must be one of the Graph Type bar's, such as "1a".
    void clickLink(const char* key) {
        designer().vbeGraph_ItemClick(*bar(graph::kBarGraphType).Items().Item(QString::fromLatin1(key)));
    }
    // Collects the value of every GraphType pair in store order, duplicates included. Keys and
    // values lie in two lists side by side, so one index serves both.
    QStringList graphTypePairs() const {
        QStringList values;
        const state::SettingsStore& store = state::Store();
        for (int i = 0; i < store.PairCount(); ++i)
            if (store.lstRef[i] == QLatin1String("GraphType")) values << store.lstVars[i];
        return values;
    }
};

TEST_F(DesignerSideBarTest, TheBarsInOrderWithTheirPanels) {
    graph::frmGraph& d = PlotSales();
    const struct {
        // Compared exactly: the blanks at the end of "Graph Type ", "Fonts " and "3D effects "
        // belong to the strings.
        const char* key;
        const char* title;
        bool open;
        // Null where there is no panel to compare: the first bar holds the links, and the last one
        // brings up the separate colour bar.
        QWidget* panel;
    } expected[] = {{"Graph Type ", "Graph Type", true, nullptr},  {"Graph Mode", "Graph Mode", true, DesignerUi(d).picRowCol},
                    {"Font", "Fonts ", false, DesignerUi(d).picFonts},          {"Size", "Chart Size", true, DesignerUi(d).picSize},
                    {"Canvas Size", "Canvas Size", false, DesignerUi(d).picCanvasSize}, {"3D Effects", "3D effects ", false, DesignerUi(d).pic3D},
                    {"Legend", "Legend", false, DesignerUi(d).picLegend},       {"GraphSets", "Graph Settings", false, DesignerUi(d).picProp},
                    {"GraphProp", "Graph Properties", false, DesignerUi(d).picTitle},
                    {"ColSets", "Graph Color Settings", false, nullptr}};
    // The loop dereferences ten bars, so the test ends here if there are fewer.
    ASSERT_EQ(DesignerUi(d).vbeGraph->Bars().Count(), 10);
    for (int i = 0; i < 10; ++i) {
        const ExplorerBar& b = bar(i + 1);
        EXPECT_EQ(b.Key(), QString::fromLatin1(expected[i].key));
        EXPECT_EQ(b.Title(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(b.Expanded(), expected[i].open) << i + 1;
        if (expected[i].panel) {
            EXPECT_EQ(b.Items().Item(1)->Control(), expected[i].panel) << i + 1;
        }
    }
    QStringList links;
    for (const auto& item : bar(1).Items()) links << item->Key() + QLatin1Char('=') + item->Text();
    // The order shown isn't that of the keys: 2D Area, 1h, stands with the other 2D types before
    // 1d.
    EXPECT_EQ(links, (QStringList{"1a=2D Bar", "1b=2D Line", "1c=2D Pie", "1h=2D Area", "1d=3D Bar", "1e=3D Line",
                                  "1f=3D Step", "1g=3D Area"}));
    EXPECT_EQ(DesignerUi(d).vbeColors->Bars().Item(1)->Items().Item(1)->Control(), DesignerUi(d).picCol);
    EXPECT_EQ(DesignerUi(d).vbeColors->Bars().Item(2)->Items().Item(1)->Control(), DesignerUi(d).picColSettings);
    // The colour bar has its panels from the start but stays hidden until Graph Color Settings is
    // clicked.
    EXPECT_FALSE(DesignerUi(d).vbeColors->Visible());
}

// The bar whose header is clicked and the bars that must be open afterwards.
struct AccordionCase {
    int clicked;
    std::vector<int> open;  // after the click
};

// Lets a failure name the bar in place of the struct's bytes; it must stay in the global namespace
// with AccordionCase.
void PrintTo(const AccordionCase& c, std::ostream* out) { *out << "bar " << c.clicked; }

// The side bar fixture with a case as its parameter, so bar() and the rest remain at hand.
class DesignerAccordionTest : public DesignerSideBarTest, public ::testing::WithParamInterface<AccordionCase> {};

TEST_P(DesignerAccordionTest, AHeaderClickClosesTheOtherBars) {
    const AccordionCase& c = GetParam();
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).vbeGraph->SetAnimated(false);
    // The reverse of the expected end: every bar is open but the one to be clicked. The click must
    // then both open that bar and close the others.
    for (int p = 1; p <= 10; ++p) bar(p).SetExpanded(p != c.clicked);
    clickHeader(*DesignerUi(d).vbeGraph, bar(c.clicked));
    EXPECT_EQ(openBars(*DesignerUi(d).vbeGraph), c.open);
    const bool colours = c.clicked == graph::kBarColorSettings;
    EXPECT_EQ(DesignerUi(d).vbeColors->Visible(), colours);
    // Exactly one of the two bars is visible at any time here: the colour bar after a click on bar
    // 10, the side bar after the others.
    EXPECT_EQ(DesignerUi(d).vbeGraph->Visible(), !colours);
    EXPECT_EQ(DesignerUi(d).vbeColors->Align(), colours ? platform::kAlignRight : platform::kAlignNone);
}

// Bars 1 and 2 leave 1, 2 and 4 open together, while 4 clicked by itself closes 1 and 2. Bar 10
// leaves none open, since the colour bar takes over.
INSTANTIATE_TEST_SUITE_P(Positions, DesignerAccordionTest,
                         ::testing::Values(AccordionCase{1, {1, 2, 4}}, AccordionCase{2, {1, 2, 4}},
                                           AccordionCase{3, {3}}, AccordionCase{4, {4}}, AccordionCase{5, {5}},
                                           AccordionCase{6, {6}}, AccordionCase{7, {7}}, AccordionCase{8, {8}},
                                           AccordionCase{9, {9}}, AccordionCase{10, {}}),
                         [](const ::testing::TestParamInfo<AccordionCase>& info) {
                             return "bar" + std::to_string(info.param.clicked);
                         });

TEST_F(DesignerSideBarTest, TheColourBarTakesTheSideAndGivesItBack) {
    graph::frmGraph& d = PlotSales();
    d.vbeGraph_BarClick(bar(graph::kBarColorSettings));
    // Asks whether the panel would show if the colour bar did, so the answer doesn't depend on the
    // windows around it.
    EXPECT_TRUE(DesignerUi(d).picColSettings->isVisibleTo(DesignerUi(d).vbeColors));
    // All in twips: at 15 to a pixel, a parent 1000 pixels wide gives 15000, and the frame gets
    // 15000 + 120 - 450 = 14670 less the colour bar's width.
    EXPECT_EQ(platform::ControlWidth(*DesignerUi(d).Frame1),
              platform::units::PixelsToTwips(d.parentWidget()->width()) + 120 - DesignerUi(d).vbeColors->Width() - 450);
    DesignerUi(d).cmdColDone->click();
    EXPECT_TRUE(DesignerUi(d).vbeGraph->Visible());
    EXPECT_FALSE(DesignerUi(d).vbeColors->Visible());
    // The side bar must be docked on the right again as well as visible, because the colour bar
    // had taken that side.
    EXPECT_EQ(DesignerUi(d).vbeGraph->Align(), platform::kAlignRight);
    EXPECT_TRUE(openBars(*DesignerUi(d).vbeGraph).empty());  // the colour bar's click closed all ten
    // Here 400 is taken off where the colour bar takes 450, so for bars of equal width the frame
    // is 50 twips wider.
    EXPECT_EQ(platform::ControlWidth(*DesignerUi(d).Frame1),
              platform::units::PixelsToTwips(d.parentWidget()->width()) + 120 - DesignerUi(d).vbeGraph->Width() - 400);
}

TEST_F(DesignerSideBarTest, ThreeDStepSetsEveryGraphTypePairInPlace) {
    PlotSales();
    chooser().Plot();  // a second Plot appends a second set
    ASSERT_EQ(graphTypePairs(), (QStringList{"1", "1"}));
    // Counted after the second Plot; a click on a link must change values in place and leave this
    // number as it is.
    const int pairs = state::Store().PairCount();
    clickLink("1f");
    // Both pairs change, not just the first or the last, so whichever one a reader finds gives the
    // new type.
    EXPECT_EQ(graphTypePairs(), (QStringList{"6", "6"}));
    EXPECT_EQ(state::Store().PairCount(), pairs);
    EXPECT_EQ(chart().ChartType(), pc::kStep3D);
    // The global type must follow the store, as the two hold the same choice.
    EXPECT_EQ(graph::gGraphType.toInt(), 6);
    EXPECT_TRUE(DesignerUi(designer()).picRotate->isEnabled());
    EXPECT_TRUE(bar(graph::kBarCanvasSize).Expanded());
    clickLink("1d");
    // 0 is a real type here, the 3D bar, and must not be taken for a missing value.
    EXPECT_EQ(graphTypePairs(), (QStringList{"0", "0"}));
}

TEST_F(DesignerSideBarTest, EachLinkRedrawsTheChartAndPutsItOnTheClipboard) {
    // Starts from 3D Area so that a first link of another type already has a different picture to
    // compare with.
    PlotSales(chooser().opt3DArea);
    QImage last = DesignerUi(designer()).MSChart1->RenderImage();
    for (const graph::GraphTypeLink& link : graph::GraphTypeLinks()) {
        // Emptied before each click, so a picture found afterwards can only come from that click.
        clipboard.Clear();
        clickLink(link.key);
        EXPECT_EQ(chart().ChartType(), link.code) << link.key;
        EXPECT_EQ(chart().RowCount(), 5) << link.key;
        // The link table's threeD flag decides both things: rotation is enabled and the Canvas
        // Size bar is open for 3D types, and neither for 2D ones.
        EXPECT_EQ(DesignerUi(designer()).picRotate->isEnabled(), link.threeD) << link.key;
        EXPECT_EQ(bar(graph::kBarCanvasSize).Expanded(), link.threeD) << link.key;
        const QImage now = DesignerUi(designer()).MSChart1->RenderImage();
        EXPECT_EQ(clipboard.GetImage(), now) << link.key;
        // Compared with the type before it, to show that the chart was really drawn anew and not
        // just given a new code.
        EXPECT_NE(now, last) << link.key;
        last = now;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerSideBarTest, ThePieKeepsItsSlicesInTheRecordsOrder) {
    graph::frmGraph& d = PlotSales();
    clickLink("1c");
    // A pie needs the records as its series, so the click turns the data round: five records make
    // five slices.
    EXPECT_TRUE(chart().Plot().DataSeriesInRow());
    EXPECT_EQ(chart().SeriesCount(), 5);  // one slice per record
    // The user's own choice of Row/Column stays as it was, though the pie shows the data the other
    // way; the click on 1a below returns to it.
    EXPECT_TRUE(DesignerUi(d).optRowCol->Value());
    EXPECT_TRUE(DesignerState(d).isPie);
    // A pie has its own flag for shown values, so showVal goes off as pieValsShown goes on, and 1a
    // swaps them back.
    EXPECT_FALSE(DesignerState(d).showVal);
    EXPECT_TRUE(DesignerState(d).pieValsShown);
    clickLink("1a");
    EXPECT_FALSE(chart().Plot().DataSeriesInRow());
    EXPECT_FALSE(DesignerState(d).isPie);
    EXPECT_TRUE(DesignerState(d).showVal);
    EXPECT_FALSE(DesignerState(d).pieValsShown);
    // Column/Row chosen: the series are the records for every type.
    DesignerUi(d).optColRow->SetValue(true);
    clickLink("1b");
    EXPECT_TRUE(chart().Plot().DataSeriesInRow());
    // The mode is kept as text, "True" for Column/Row.
    EXPECT_EQ(DesignerState(d).graphModeText, QStringLiteral("True"));
}

TEST_F(DesignerSideBarTest, DataLabelsFollowTheNewType) {
    graph::frmGraph& d = PlotSales();
    // Set directly in the state, standing in for a user who has Show Data on.
    DesignerState(d).dataShown = true;
    clickLink("1c");
    // All points of the first series share this label, so one look covers the series. On a pie it
    // goes inside the slice and shows a percentage; on bars it goes above and shows the value.
    const pc::PointLabel& pie = chart().Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel();
    EXPECT_EQ(pie.LocationType(), pc::kLabelInside);
    EXPECT_EQ(pie.Component(), pc::kLabelPercent);
    clickLink("1a");
    const pc::PointLabel& bars = chart().Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel();
    EXPECT_EQ(bars.LocationType(), pc::kLabelAbove);
    EXPECT_EQ(bars.Component(), pc::kLabelValue);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerSideBarTest, TwoDTypesWaitForTheRotationToStop) {
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    // The state of a running rotation, set by hand so that no timer is needed.
    DesignerState(d).isRotate = true;
    clickLink("1b");
    // The 2D link is refused with a message and the chart keeps its 3D bar type, as the next line
    // checks.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Please Stop Rotation first / " + platform::ProgramTitle()});
    EXPECT_EQ(chart().ChartType(), pc::kBar3D);
    clickLink("1e");  // another 3D type is fine
    EXPECT_EQ(chart().ChartType(), pc::kLine3D);
    // Still the one message from the 2D link: the change to 3D Line went through without another,
    // though isRotate is still true.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DesignerSideBarTest, ALimitBoxShowsTheNewScale) {
    graph::frmGraph& d = PlotSales();
    clickLink("1b");
    // The scale is read after the click, so the boxes are compared with the limits of the new
    // type.
    const pc::AxisValueScale& scale = chart().Plot().Axis(pc::kAxisY).ValueScale();
    // QString::number writes at most six significant digits, so the box has to be filled with the
    // same formatting to match.
    EXPECT_EQ(DesignerUi(d).txtMinLim->text(), QString::number(scale.Minimum()));
    EXPECT_EQ(DesignerUi(d).txtMaxLim->text(), QString::number(scale.Maximum()));
    EXPECT_EQ(DesignerUi(d).txtMinDiv->text(), QString::number(scale.MinorDivision()));
    EXPECT_EQ(DesignerUi(d).txtMaxDiv->text(), QString::number(scale.MajorDivision()));
}

// Enter in a box on an open panel: the box's own Set runs where the form
// has one, and the panel stays open.
TEST_F(DesignerSideBarTest, EnterInAPanelsBoxSetsItAndKeepsThePanelOpen) {
    graph::frmGraph& d = PlotSales();
    const auto enter = [](QWidget* box) { testing_support::PressEnter(box); };
    // Each case names a bar, fills and enters a box on its panel, and checks the effect. The
    // functions capture the locals by reference, so they may run only inside this test.
    const struct {
        int bar;
        std::function<void()> typeAndEnter;
        std::function<void()> check;
    } cases[] = {
        {graph::kBarGraphProperties,
         [&] {
             // The blanks around the title are there to be trimmed: both the axis and the store
             // must hold plain "Sales".
             DesignerUi(d).txtYTitle->setText(QStringLiteral("  Sales  "));
             enter(DesignerUi(d).txtYTitle);
         },
         [&] {
             EXPECT_EQ(chart().Plot().Axis(pc::kAxisY).Title().Text(), QStringLiteral("Sales"));
             EXPECT_EQ(ValuesOf("Ytitle"), QStringList{"Sales"});
         }},
        {graph::kBarFonts,
         [&] {
             // The part of the chart is chosen first, because the size entered next applies to the
             // chosen part.
             DesignerUi(d).cmbComp->SetListIndex(2);  // "Y - Axis"
             DesignerUi(d).Combo2->setEditText(QStringLiteral("14"));
             // The key goes to the combo box's inner line edit, which is where a user types.
             enter(DesignerUi(d).Combo2->lineEdit());
         },
         [&] {
             EXPECT_EQ(chart().Plot().Axis(pc::kAxisY).Labels().First().Font().Size(), 14.0f);
             EXPECT_EQ(ValuesOf("FontSizeY"), QStringList{"14"});
         }},
        {graph::kBarCanvasSize,
         [&] {
             // Both sizes are typed before Enter in the height box. Nine inches are 12960 twips,
             // and the size list must change to Custom by itself.
             DesignerUi(d).txtCHeight->setText(QStringLiteral("9"));
             DesignerUi(d).txtCWidth->setText(QStringLiteral("7"));
             enter(DesignerUi(d).txtCHeight);
         },
         [&] {
             EXPECT_EQ(platform::ControlHeight(*DesignerUi(d).page), 9 * 1440);
             EXPECT_EQ(DesignerUi(d).cmbSizeOpts->Text(), QStringLiteral("Custom"));
         }},
        {graph::kBarGraphSettings,
         [&] {
             // The lower limit is typed along with the upper one, and Enter is pressed only in the
             // upper.
             DesignerUi(d).txtMinLim->setText(QStringLiteral("0"));
             DesignerUi(d).txtMaxLim->setText(QStringLiteral("80"));
             enter(DesignerUi(d).txtMaxLim);
         },
         [&] { EXPECT_EQ(chart().Plot().Axis(pc::kAxisY).ValueScale().Maximum(), 80.0); }},
    };
    main().resize(1280, 880);
    DesignerUi(d).vbeGraph->SetAnimated(false);
    for (const auto& c : cases) {
        // Adds the bar's number to each failure inside the loop, as the checks in the cases don't
        // name it.
        SCOPED_TRACE(c.bar);
        // Opened as the user opens it: a click on its header.
        bar(c.bar).SetExpanded(false);
        // The bar was closed just before, because a click on an open bar's header would close it.
        clickHeader(*DesignerUi(d).vbeGraph, bar(c.bar));
        // If the panel isn't the only one open, typing into its boxes would prove nothing, so the
        // test ends here.
        ASSERT_EQ(openBars(*DesignerUi(d).vbeGraph), std::vector<int>{c.bar});
        c.typeAndEnter();
        c.check();
        // Checked again after Enter, which must not reach the side bar and fold the panel or open
        // another.
        EXPECT_EQ(openBars(*DesignerUi(d).vbeGraph), std::vector<int>{c.bar});
        testing_support::SaveScreenshot(main(), QStringLiteral("designer-enter-in-panel-%1").arg(c.bar));
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
}
