// The turning 3D view of the designer's chart: Rotate, the ticks of
// Timer1, Stop and the angles it stores, and the view a project sets.
#include "DesignerFixture.h"

#include "graph/SideBarRules.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class ChartRotationTest : public DesignerFixture {
protected:
    const platform::chart::ChartView3D& View() { return chart().Plot().View3D(); }
};

TEST_F(ChartRotationTest, RotateTicksThenStopStoresTheView) {
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    EXPECT_TRUE(d.picRotate->isEnabled());
    EXPECT_FALSE(d.picStop->isEnabled());
    EXPECT_EQ(d.Timer1->interval(), 100);
    EXPECT_EQ(d.Timer2->interval(), 100);
    d.SetElevationRotation(30, 45);  // the elevation comes first
    EXPECT_FLOAT_EQ(View().Rotation(), 45);
    EXPECT_FLOAT_EQ(View().Elevation(), 30);
    state::AppendSetting(QStringLiteral("Rotation"), QStringLiteral("5"));

    d.picRotate->click();
    EXPECT_TRUE(d.isRotate);
    EXPECT_TRUE(d.Timer1->isActive());
    EXPECT_FALSE(d.picRotate->isEnabled());
    EXPECT_TRUE(d.picStop->isEnabled());
    for (int tick = 0; tick < 3; ++tick) d.Timer1_Timer();
    EXPECT_FLOAT_EQ(View().Rotation(), 47);  // the first tick after the load repeats the start
    d.picStop->click();
    EXPECT_FALSE(d.isRotate);
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_FALSE(d.Timer2->isActive());
    EXPECT_TRUE(d.picRotate->isEnabled());
    EXPECT_FALSE(d.picStop->isEnabled());
    const QStringList view = StorePairs().filter(QRegularExpression(QStringLiteral("^(Elevation|Rotation):")));
    EXPECT_EQ(view, (QStringList{"Elevation:30", "Rotation:47"}));

    // Again: the first tick already turns a degree further.
    d.picRotate->click();
    d.Timer1_Timer();
    EXPECT_FLOAT_EQ(View().Rotation(), 48);
    EXPECT_FLOAT_EQ(View().Elevation(), 30);
    // Left turning for long, the angle stays within one turn.
    for (int tick = 0; tick < 4000; ++tick) {
        d.Timer1_Timer();
        ASSERT_GE(View().Rotation(), 0);
        ASSERT_LT(View().Rotation(), 360);
    }
    EXPECT_FLOAT_EQ(View().Rotation(), (48 + 4000) % 360);
    d.picStop->click();
    EXPECT_EQ(StorePairs().filter(QRegularExpression(QStringLiteral("^(Elevation|Rotation):"))),
              (QStringList{"Elevation:30", QStringLiteral("Rotation:%1").arg((48 + 4000) % 360)}));
    EXPECT_FALSE(d.Timer2->isActive());  // nothing starts the elevation's timer
}

TEST_F(ChartRotationTest, ATwoDTypeWaitsForStop) {
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    d.picRotate->click();
    platform::ExplorerBar& types = *d.vbeGraph->Bars().Item(graph::kBarGraphType);
    const int before = chart().ChartType();
    for (const graph::GraphTypeLink& link : graph::GraphTypeLinks()) {
        if (link.threeD) continue;
        SCOPED_TRACE(link.key);
        dialogs.messages.clear();
        d.vbeGraph_ItemClick(*types.Items().Item(QString::fromLatin1(link.key)));
        EXPECT_EQ(dialogs.MessageLog().size(), 1);
        EXPECT_TRUE(dialogs.MessageLog().value(0).startsWith(QStringLiteral("Please Stop Rotation first")));
        EXPECT_EQ(chart().ChartType(), before);
        EXPECT_TRUE(d.Timer1->isActive());
        EXPECT_TRUE(d.isRotate);
    }
}

TEST_F(ChartRotationTest, OkAndCancelLeaveItTurningUnseen) {
    graph::frmGraph& d = PlotSales(chooser().Opt3dBar);
    d.picRotate->click();
    d.cmdOk_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Timer1->isActive());
    PaintCounter counter;
    d.MSChart1->installEventFilter(&counter);
    const float before = View().Rotation();
    d.Timer1_Timer();
    d.Timer1_Timer();
    QApplication::processEvents();
    EXPECT_NE(View().Rotation(), before);
    EXPECT_EQ(counter.paints, 0);  // a hidden chart is not drawn

    d.Show();
    state::gEditingFromCanvas = true;
    d.cmdCancel_Click();
    EXPECT_TRUE(d.Timer1->isActive());
    state::gEditingFromCanvas = false;
}

// Where, across the chart's red bars, the highest red pixel stands: 0 at the
// bars' left end, 1 at their right end.
double TallestRedAcross(const QImage& chart) {
    int left = chart.width(), right = -1, top = chart.height(), topX = -1;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            if (c.red() < 120 || c.green() > 90 || c.blue() > 90) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            if (y < top) {
                top = y;
                topX = x;
            }
        }
    if (right <= left) return -1;
    return double(topX - left) / (right - left);
}

// A 3D bar of one series whose last year stands far above the others: seen
// from 20 degrees round to the right the years run left to right, so the
// tall bar stands at the right end; from 120 degrees the chart is seen from
// behind its right side and the years run the other way.
TEST_F(ChartRotationTest, AThreeDBarAtTwoAngles) {
    InstallSkins();
    graph::frmGraph& d = Plot(MakeRecords({"Year", "Sales"}, {{"2001", "5"}, {"2002", "5"}, {"2003", "5"}, {"2004", "5"},
                                                             {"2005", "40"}}),
                              QStringLiteral("Year"), {QStringLiteral("Sales")}, chooser().Opt3dBar);
    d.SetColor(1, 0x0000FF);  // red
    OpenSideBar(graph::kBar3DEffects);
    QImage seen[2];
    for (const int i : {0, 1}) {
        const float rotation = i == 0 ? 20.0f : 120.0f;
        d.SetElevationRotation(25, rotation);
        QApplication::processEvents();
        testing_support::SaveScreenshot(main(), QStringLiteral("designer-3d-bar-rotation-%1").arg(rotation));
        seen[i] = d.MSChart1->RenderImage();
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_GT(TallestRedAcross(seen[0]), 0.55) << "the tall bar at the right";
    const double from120 = TallestRedAcross(seen[1]);
    EXPECT_GE(from120, 0);
    EXPECT_LT(from120, 0.45) << "the tall bar at the left";

    d.picRotate->click();
    QApplication::processEvents();
    testing_support::SaveScreenshot(*d.vbeGraph, QStringLiteral("designer-3d-panel-rotating"));
    d.picStop->click();
}
