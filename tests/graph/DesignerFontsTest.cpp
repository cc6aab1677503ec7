// The designer's font panel: the component chooser and the three lists of
// family, size and style, the setters behind them on the chart, the store's
// keys, the snapshot the panel shows, and a reopened project's fonts.
#include "DesignerFixture.h"

#include "graph/SideBarRules.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Settings.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <gtest/gtest.h>
#include <vector>

namespace pc = platform::chart;

namespace {

enum Entry { kSelect, kAxisX, kAxisY, kAxisZ, kTitleX, kTitleY, kTitleZ, kValues, kLegend };

}  // namespace

class DesignerFontsTest : public DesignerFixture {
protected:
    graph::frmGraph& d() { return designer(); }
    const pc::VtFont& labels(int axis) { return chart().Plot().Axis(axis).Labels().First().Font(); }
    const pc::VtFont& title(int axis) { return chart().Plot().Axis(axis).Title().Font(); }
    const pc::VtFont& values(int series = 1) {
        return chart().Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel().Font();
    }
    const pc::VtFont& legend() { return chart().Legend().Font(); }

    // The user's choices from the lists.
    void component(int entry) { DesignerUi(d()).cmbComp->SetListIndex(entry); }
    void family(const QString& name) {
        const int at = DesignerUi(d()).Combo1->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        DesignerUi(d()).Combo1->SetListIndex(at);
    }
    void size(const QString& points) {
        const int at = DesignerUi(d()).Combo2->findText(points);
        if (at >= 0) {
            DesignerUi(d()).Combo2->SetListIndex(at);
        } else {  // a size the list does not hold, as a typed one would be
            DesignerUi(d()).Combo2->setEditText(points);
            d().Combo2_Click();
        }
    }
    void style(const char* name) { DesignerUi(d()).Combo3->SetListIndex(DesignerUi(d()).Combo3->findText(QString::fromLatin1(name))); }
    // What the three lists show.
    QStringList shown() { return {DesignerUi(d()).Combo1->currentText(), DesignerUi(d()).Combo2->currentText(), DesignerUi(d()).Combo3->currentText()}; }
};

TEST_F(DesignerFontsTest, TheListsOfferFamiliesAsUsersKnowThemAndTheSizesOneToAHundred) {
    PlotSales();
    QStringList families;
    for (int i = 0; i < DesignerUi(d()).Combo1->ListCount(); ++i) families << DesignerUi(d()).Combo1->List(i);
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(families.filter(QStringLiteral("[")).isEmpty()) << families.join(", ").toStdString();
    EXPECT_EQ(families.removeDuplicates(), 0);
    QStringList sorted = families;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(families, sorted);
    // The open list is wide enough for its longest name.
    const QFontMetrics metrics(DesignerUi(d()).Combo1->view()->font());
    for (const QString& name : families)
        EXPECT_GT(DesignerUi(d()).Combo1->view()->minimumWidth(), metrics.horizontalAdvance(name));
    ASSERT_EQ(DesignerUi(d()).Combo2->ListCount(), 100);
    EXPECT_EQ(DesignerUi(d()).Combo2->List(0), QStringLiteral("1"));
    EXPECT_EQ(DesignerUi(d()).Combo2->List(99), QStringLiteral("100"));
    // After the load: no component, nothing stored by the lists' first entries.
    EXPECT_EQ(DesignerUi(d()).cmbComp->ListIndex(), -1);
    EXPECT_EQ(DesignerUi(d()).Combo3->currentText(), QStringLiteral("Regular"));
    EXPECT_EQ(PairsWithKey("FontX"), 0);
}

TEST_F(DesignerFontsTest, AChoiceGoesToTheComponentsTextsAndReplacesItsKey) {
    PlotSales();
    component(kAxisY);
    family(QStringLiteral("DejaVu Serif"));
    family(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(labels(pc::kAxisY).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(labels(pc::kAxisY2).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(labels(pc::kAxisX).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ValuesOf("FontY"), QStringList{"DejaVu Serif"});
    EXPECT_EQ(StorePairs().last(), QStringLiteral("FontY:DejaVu Serif"));

    component(kTitleY);
    size(QStringLiteral("14"));
    style("Bold Italic");
    for (int axis : {pc::kAxisY, pc::kAxisY2}) {
        EXPECT_EQ(title(axis).Size(), 14.0f);
        EXPECT_TRUE(title(axis).Bold() && title(axis).Italic());
    }
    EXPECT_EQ(ValuesOf("TitleYFontSize"), QStringList{"14"});
    EXPECT_EQ(ValuesOf("TitleStyleY"), QStringList{"3"});

    // The snapshot: each component shows its own row, changed by the lists.
    component(kAxisY);
    EXPECT_EQ(shown().first(), QStringLiteral("DejaVu Serif"));
    component(kTitleY);
    EXPECT_EQ(shown().mid(1), (QStringList{"14", "Bold Italic"}));
    // The size list opens at the component's size, not at 1.
    EXPECT_EQ(DesignerUi(d()).Combo2->currentIndex(), 13);
}

TEST_F(DesignerFontsTest, WithoutAComponentNothingIsAppliedOrStored) {
    PlotSales();
    state::ClearSettings();
    const QString name = labels(pc::kAxisX).Name();
    const float points = labels(pc::kAxisX).Size();
    family(QStringLiteral("DejaVu Serif"));  // no entry chosen: not a word
    EXPECT_TRUE(dialogs.messages.empty());
    component(kSelect);
    family(QStringLiteral("DejaVu Serif"));
    size(QStringLiteral("30"));
    style("Bold");
    EXPECT_EQ(dialogs.MessageLog(), QStringList(3, "Please Select Component First / " + platform::ProgramTitle()));
    EXPECT_TRUE(StorePairs().isEmpty());
    EXPECT_EQ(labels(pc::kAxisX).Name(), name);
    EXPECT_EQ(labels(pc::kAxisX).Size(), points);
}

TEST_F(DesignerFontsTest, SizesRoundForLabelsAndTheLegendOnly) {
    PlotSales();
    DesignerUi(d()).chkData->SetValue(1);
    d().Font_SizeX(10.5);
    d().Font_SizeY(11.5);
    d().Font_SizeLeg(10.5);
    d().Font_SizeXTitle(10.5);
    d().SetFontSizeVals(10.5);
    EXPECT_EQ(labels(pc::kAxisX).Size(), 10.0f);
    EXPECT_EQ(labels(pc::kAxisY2).Size(), 12.0f);
    EXPECT_EQ(legend().Size(), 10.0f);
    EXPECT_EQ(title(pc::kAxisX).Size(), 10.5f);
    for (int s = 1; s <= chart().SeriesCount(); ++s) EXPECT_EQ(values(s).Size(), 10.5f);
    // Show Data off and on again shows the values in the size chosen, as
    // the saved project (which keeps the key) shows them.
    component(kValues);
    size(QStringLiteral("16"));
    DesignerUi(d()).chkData->SetValue(0);
    DesignerUi(d()).chkData->SetValue(1);
    EXPECT_EQ(values().Size(), 16.0f);
    EXPECT_EQ(ValuesOf("ValsFontSize"), QStringList{"16"});
}

TEST_F(DesignerFontsTest, ValuesChangeOnlyWhileShowDataIsTicked) {
    PlotSales();
    const float before = values().Size();
    component(kValues);
    size(QStringLiteral("20"));
    EXPECT_EQ(values().Size(), before);
    EXPECT_EQ(values().Style(), 0);
    EXPECT_EQ(ValuesOf("ValsFontSize"), QStringList{"20"});  // stored all the same
    DesignerUi(d()).chkData->SetValue(1);
    size(QStringLiteral("20"));
    family(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(values(3).Size(), 20.0f);
    EXPECT_EQ(values(3).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(chart().Plot().SeriesCollection().Item(3).DataPoints(pc::kAllPoints).DataPointLabel().LocationType(),
              pc::kLabelAbove);
}

TEST_F(DesignerFontsTest, StyleChoicesAndTheirExtraPairs) {
    PlotSales();
    component(kValues);
    for (const char* name : {"Bold", "Italic", "Bold Italic"}) style(name);
    EXPECT_EQ(ValuesOf("ValsStyle"), (QStringList{"2", "3", "3"}));
    EXPECT_EQ(StorePairs().last(), QStringLiteral("ValsStyle:3"));

    state::ClearSettings();
    component(kTitleZ);
    style("Italic");
    style("Bold");
    EXPECT_EQ(ValuesOf("TitleStyleZ"), QStringList{"1"});
    EXPECT_EQ(ValuesOf("StyleTitleZ"), (QStringList{"2", "1"}));
    EXPECT_TRUE(title(pc::kAxisZ).Bold());

    // A legend name after Bold: the legend is regular again, the key and
    // the snapshot still say bold.
    component(kLegend);
    style("Bold");
    family(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(legend().Style(), 0);
    EXPECT_EQ(legend().Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ValuesOf("LegendStyle"), QStringList{"1"});
    component(kAxisX);
    component(kLegend);
    EXPECT_EQ(shown().last(), QStringLiteral("Bold"));
}

// A size the chart does not take leaves the chart, the snapshot and the
// store as they were, without a word.
TEST_F(DesignerFontsTest, ARefusedSizeChangesNothing) {
    PlotSales();
    DesignerUi(d()).chkData->SetValue(1);
    state::ClearSettings();
    for (int entry : {kAxisX, kTitleX, kValues, kLegend}) {
        SCOPED_TRACE(entry);
        component(entry);
        const QStringList before = shown();
        for (const char* points : {"0", "-3", "600"}) size(QString::fromLatin1(points));
        if (entry == kAxisX) size(QStringLiteral("0.4"));  // whole points: 0
        component(entry);
        EXPECT_EQ(shown(), before);
    }
    EXPECT_NE(labels(pc::kAxisX).Size(), 0.0f);
    EXPECT_EQ(values().Size(), 10.0f);
    EXPECT_TRUE(StorePairs().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The panel shows a reopened project's fonts as its chart has them, and the
// load's fonts for a part the project leaves alone.
TEST_F(DesignerFontsTest, AReopenedProjectShowsItsFontsOnTheChartAndInThePanel) {
    PlotSales();
    component(kAxisX);
    const QStringList atLoad = shown();
    DesignerUi(d()).cmbComp->setCurrentIndex(-1);
    ReplayStyling({"TitleXFont:DejaVu Serif", "TitleXFontSize:12", "TitleStyleX:2", "FontSizeX:0", "FontSizeY:big",
                   "LegendFont:DejaVu Sans Mono", "LegendStyle:1", "FontY:DejaVu Sans Mono"});
    EXPECT_EQ(title(pc::kAxisX).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(title(pc::kAxisX).Size(), 12.0f);
    EXPECT_TRUE(title(pc::kAxisX).Italic());
    // Names first, styles last: the legend stays bold.
    EXPECT_EQ(legend().Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(legend().Bold());
    EXPECT_EQ(labels(pc::kAxisY2).Name(), QStringLiteral("DejaVu Sans Mono"));
    // Sizes of 0 and of no number leave their texts alone.
    EXPECT_GT(labels(pc::kAxisX).Size(), 0.0f);
    EXPECT_TRUE(dialogs.messages.empty());
    component(kTitleX);
    EXPECT_EQ(shown(), (QStringList{"DejaVu Serif", "12", "Italic"}));
    component(kLegend);
    EXPECT_EQ(shown().first(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(shown().last(), QStringLiteral("Bold"));
    component(kAxisX);
    EXPECT_EQ(shown(), atLoad);
}

// A different typeface on every component, for a look under Xvfb.
TEST_F(DesignerFontsTest, EveryComponentInItsOwnFont) {
    PlotSales();
    DesignerUi(d()).chkData->SetValue(1);
    chart().Plot().Axis(pc::kAxisX).Title().SetText(QStringLiteral("Year"));
    chart().Plot().Axis(pc::kAxisY).Title().SetText(QStringLiteral("Sales"));
    const struct {
        int entry;
        const char* family;
        const char* size;
        const char* style;
    } choices[] = {{kAxisX, "DejaVu Serif", "12", "Bold"},   {kAxisY, "DejaVu Sans Mono", "9", "Italic"},
                   {kTitleX, "DejaVu Serif", "16", "Bold Italic"}, {kTitleY, "DejaVu Sans", "14", "Bold"},
                   {kValues, "DejaVu Sans Mono", "8", "Bold"}, {kLegend, "DejaVu Serif", "13", "Italic"}};
    for (const auto& c : choices) {
        component(c.entry);
        family(QString::fromLatin1(c.family));
        size(QString::fromLatin1(c.size));
        style(c.style);
    }
    EXPECT_EQ(labels(pc::kAxisX).Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(labels(pc::kAxisY).Italic());
    EXPECT_EQ(values().Size(), 8.0f);
    EXPECT_TRUE(legend().Italic());
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-fonts-every-component"));
    DesignerUi(d()).vbeGraph->SetAnimated(false);
    platform::ExplorerBar& fonts = *DesignerUi(d()).vbeGraph->Bars().Item(graph::kBarFonts);
    fonts.SetExpanded(true);
    d().vbeGraph_BarClick(fonts);
    component(kTitleX);
    QApplication::processEvents();
    testing_support::SaveScreenshot(*DesignerUi(d()).vbeGraph, QStringLiteral("designer-fonts-panel"));
    DesignerUi(d()).Combo1->showPopup();
    QApplication::processEvents();
    testing_support::SaveScreenshot(*DesignerUi(d()).Combo1->view()->window(), QStringLiteral("designer-fonts-list"));
    DesignerUi(d()).Combo1->hidePopup();
}

// Column/Row turns the three value columns into five series. Whatever the
// order of the clicks, every series the chart has shows its values, in the
// values' font and colour: the same pixels as when the series were turned
// first.
TEST_F(DesignerFontsTest, TheSeriesATurnBringsShowTheirValuesInTheChosenFontAndColour) {
    enum Step { kShowData, kFont, kColour, kTurn, kTurnBack };
    const std::vector<Step> orders[] = {
        {kTurn, kShowData, kFont, kColour},  // the series there before any label: the picture to match
        {kShowData, kTurn},
        {kShowData, kFont, kTurn, kColour},
        {kShowData, kTurn, kColour, kFont},
        {kShowData, kFont, kColour, kTurn},
        {kFont, kColour, kShowData, kTurn},
        {kTurn, kShowData, kTurnBack, kFont, kColour, kTurn},
    };
    const QColor red(255, 0, 0);
    QImage first;
    for (std::size_t o = 0; o < std::size(orders); ++o) {
        SCOPED_TRACE(testing::Message() << "order " << o);
        state::ClearSettings();
        PlotSales();
        graph::DesignerControls& ui = DesignerUi(d());
        const bool styled = o != 1;
        for (Step step : orders[o]) {
            switch (step) {
            case kShowData: ui.chkData->SetValue(1); break;
            case kFont:
                component(kValues);
                family(QStringLiteral("DejaVu Serif"));
                size(QStringLiteral("14"));
                style("Bold");
                break;
            case kColour:
                ui.txtValCol->setText(QStringLiteral("FF"));
                ui.cmdValCol->Click();
                break;
            case kTurn: ui.optColRow->SetValue(true); break;
            case kTurnBack: ui.optRowCol->SetValue(true); break;
            }
        }
        ASSERT_EQ(chart().SeriesCount(), 5);
        for (int series = 1; series <= 5; ++series) {
            SCOPED_TRACE(series);
            const pc::PointLabel& label =
                chart().Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
            EXPECT_EQ(label.LocationType(), pc::kLabelAbove);
            EXPECT_EQ(label.Font().Size(), styled ? 14.0f : 10.0f);
            if (!styled) continue;
            EXPECT_EQ(label.Font().Name(), QStringLiteral("DejaVu Serif"));
            EXPECT_TRUE(label.Font().Bold());
            EXPECT_EQ(label.Font().Color().ToQColor(), red);
        }
        const QImage image = pc::RenderChartImage(chart(), QSize(640, 420));
        if (o == 0) {
            first = image;
            testing_support::SaveScreenshot(main(), QStringLiteral("designer-values-of-turned-series"));
            // The new series' figures are among the red: taking them away
            // takes red away.
            const auto redPixels = [&](const QImage& picture) {
                int count = 0;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (picture.pixelColor(x, y) == red) ++count;
                return count;
            };
            for (int series : {4, 5})
                chart().Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel().SetLocationType(
                    pc::kLabelNone);
            EXPECT_GT(redPixels(image) - redPixels(pc::RenderChartImage(chart(), QSize(640, 420))), 100);
        } else if (styled) {
            EXPECT_EQ(image, first);
        }
        platform::Unload<graph::frmGraph>(platform::kUnloadWithoutQuestion);
    }
}
