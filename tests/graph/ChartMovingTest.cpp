// Moving the chart on the designer's page with the mouse in FreeHand mode,
// and resizing it by its corner handles dropped on the page or the chart.
#include "DesignerFixture.h"

#include "platform/forms/AutoDrag.h"
#include "platform/picture/ControlGeometry.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using platform::ControlLeft;
using platform::ControlTop;

namespace {

// Position and size in twips, 15 to a pixel and 1440 to an inch, whereas the mouse points in these
// tests are pixels.
struct Place {
    int left, top, width, height;
    bool operator==(const Place&) const = default;
};

// GoogleTest prints a failed comparison through this, as in "300,200 8400x5900". It has to share
// Place's namespace to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << p.left << "," << p.top << " " << p.width << "x" << p.height;
}

// The result is a snapshot: it keeps the old numbers when the chart moves later.
Place PlaceOf(const platform::chart::ChartWidget& chart) {
    return {chart.Left(), chart.Top(), chart.Width(), chart.Height()};
}

// A mouse event on the chart with the pointer at a point of the page (pixels).
void MouseOnChart(platform::chart::ChartWidget& chart, QEvent::Type type, QPoint onPage) {
    // The chart moves during a drag, so its position is read again for each event. Once it has
    // been carried by (50, 20), the page point grab + (120, -10) is local (110, 0), no longer
    // (160, 20).
    const QPoint local = onPage - chart.pos();
    switch (type) {
    case QEvent::MouseButtonPress: testing_support::MousePress(chart, local); break;
    case QEvent::MouseButtonRelease: testing_support::MouseRelease(chart, local); break;
    default: testing_support::MouseMove(chart, local); break;
    }
}

}  // namespace

class ChartMovingTest : public DesignerFixture {
protected:
    // Reads the chart's place afresh, so it can follow any move or resize. Two opposite handles
    // are enough to tie down both edges in each direction.
    void ExpectHandlesAtTheCorners(graph::frmGraph& d) {
        const Place c = PlaceOf(*DesignerUi(d).MSChart1);
        // isVisibleTo asks whether the handle would show if the page did, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(DesignerUi(d).lowerRight->isVisibleTo(DesignerUi(d).page));
        EXPECT_EQ(ControlLeft(*DesignerUi(d).upperLeft), c.left - 80);
        EXPECT_EQ(ControlTop(*DesignerUi(d).upperLeft), c.top - 80);
        EXPECT_EQ(ControlLeft(*DesignerUi(d).lowerRight), c.left + c.width);
        EXPECT_EQ(ControlTop(*DesignerUi(d).lowerRight), c.top + c.height);
    }
};

TEST_F(ChartMovingTest, FreeHandLetsTheMouseCarryTheChart) {
    graph::frmGraph& d = PlotSales();
    const Place start = PlaceOf(*DesignerUi(d).MSChart1);
    // A page point 40 pixels right and 30 down from the chart's corner, fixed before anything
    // moves; the later targets are offsets from it.
    const QPoint grab = DesignerUi(d).MSChart1->pos() + QPoint(40, 30);

    // Off: the drag leaves the chart where it is, the handles hidden.
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseButtonPress, grab);
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseMove, grab + QPoint(50, 20));
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseButtonRelease, grab + QPoint(50, 20));
    EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1), start);
    EXPECT_FALSE(DesignerState(d).chartDragging);
    EXPECT_FALSE(DesignerUi(d).lowerRight->isVisibleTo(DesignerUi(d).page));

    // On: the grabbed point stays under the pointer, the handles follow.
    DesignerUi(d).optFree->SetValue(1);
    EXPECT_TRUE(DesignerState(d).freeMoveMode);
    ExpectHandlesAtTheCorners(d);
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseButtonPress, grab);
    // The grab offset is kept in twips from the chart's own corner: 600 and 450 here.
    EXPECT_EQ(DesignerState(d).dragStartX, 40 * 15);
    EXPECT_EQ(DesignerState(d).dragStartY, 30 * 15);
    // Each target is measured from the first grab, not from the previous target, so an error that
    // built up from move to move would show.
    for (const QPoint to : {grab + QPoint(50, 20), grab + QPoint(120, -10), grab + QPoint(-7, 64)}) {
        MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseMove, to);
        EXPECT_EQ(DesignerUi(d).MSChart1->pos() + QPoint(40, 30), to);
        ExpectHandlesAtTheCorners(d);
    }
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseButtonRelease, grab + QPoint(-7, 64));
    EXPECT_FALSE(DesignerState(d).chartDragging);
    // The parentheses keep the macro from splitting the braces at their commas. The chart ends 105
    // twips left and 960 down, its size untouched.
    EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1), (Place{start.left - 7 * 15, start.top + 64 * 15, start.width, start.height}));
    // A move with the button up carries nothing.
    MouseOnChart(*DesignerUi(d).MSChart1, QEvent::MouseMove, grab);
    // Had this move still carried the chart, its left edge would be back at start.left.
    EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1).left, start.left - 7 * 15);

    DesignerUi(d).optFree->SetValue(0);
    EXPECT_FALSE(DesignerState(d).freeMoveMode);
    // isHidden is true only for a widget hidden itself, not for one that is invisible because its
    // parent is.
    for (QWidget* handle : {DesignerUi(d).upperLeft, DesignerUi(d).upperRight, DesignerUi(d).lowerLeft, DesignerUi(d).lowerRight}) EXPECT_TRUE(handle->isHidden());
}

// Each case starts from the same place s, so the rows do not depend on their order.
TEST_F(ChartMovingTest, AHandleDroppedMovesItsCornerAndTheOppositeOneStays) {
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).optFree->SetValue(1);
    const Place s = PlaceOf(*DesignerUi(d).MSChart1);
    const int right = s.left + s.width, bottom = s.top + s.height;
    const struct {
        const char* name;
        QWidget* handle;
        bool onChart;   // dropped on the chart (its own coordinates), else on the page
        // Twips from the top left of the drop target. For upperRight on the chart, x = 1000 is
        // therefore the new width itself, while on the page the chart's left has to be subtracted
        // first.
        double x, y;
        // A row that expects s is a refused drop, and the loop tests for that value. lowerRight at
        // s.left - 100 would give a width of -100; upperLeft on the opposite corner gives 0 by 0,
        // which is refused too.
        Place after;
    } cases[] = {
        {"lowerRight on the page", DesignerUi(d).lowerRight, false, right + 1440., bottom + 720.,
         {s.left, s.top, s.width + 1440, s.height + 720}},
        {"upperLeft on the chart", DesignerUi(d).upperLeft, true, 300, 200, {s.left + 300, s.top + 200, s.width - 300, s.height - 200}},
        {"upperRight on the page", DesignerUi(d).upperRight, false, right - 600., s.top - 150.,
         {s.left, s.top - 150, s.width - 600, s.height + 150}},
        {"lowerLeft on the page", DesignerUi(d).lowerLeft, false, s.left - 90., bottom - 45.,
         {s.left - 90, s.top, s.width + 90, s.height - 45}},
        {"upperRight on the chart", DesignerUi(d).upperRight, true, 1000, 500, {s.left, s.top + 500, 1000, s.height - 500}},
        {"lowerLeft on the chart", DesignerUi(d).lowerLeft, true, 500, 1000, {s.left + 500, s.top, s.width - 500, 1000}},
        {"lowerRight on the chart", DesignerUi(d).lowerRight, true, 2000, 1500, {s.left, s.top, 2000, 1500}},
        // Past the opposite edge: no size at all, nothing changes.
        {"lowerRight left of the chart", DesignerUi(d).lowerRight, false, s.left - 100., bottom + 100., s},
        {"upperLeft below the chart", DesignerUi(d).upperLeft, false, s.left + 10., bottom + 1., s},
        {"upperLeft on the opposite corner", DesignerUi(d).upperLeft, true, s.width, s.height, s},
        // Anything but a handle only puts the handles back.
        {"the page itself", DesignerUi(d).page, false, 10, 10, s},
        {"a lower-case name", DesignerUi(d).Frame1, false, 10, 10, s},
    };
    // The table holds a pointer to Frame1, so renaming it here still affects its row: a name
    // differing from a handle's only in case must not count as one.
    DesignerUi(d).Frame1->setObjectName(QStringLiteral("lowerright"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignerUi(d).MSChart1->Move(s.left, s.top, s.width, s.height);
        // A marker text that survives only if the drop leaves the width box alone.
        DesignerUi(d).txtWidth->setText(QStringLiteral("unchanged"));
        // Hidden beforehand, so the corner check below proves that the drop itself shows the
        // handles again, even when it is refused.
        DesignerUi(d).lowerRight->hide();
        if (c.onChart) d.MSChart1_DragDrop(*c.handle, c.x, c.y);
        else d.page_DragDrop(*c.handle, c.x, c.y);
        EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1), c.after);
        ExpectHandlesAtTheCorners(d);
        if (c.after == s) {
            EXPECT_EQ(DesignerUi(d).txtWidth->text(), QStringLiteral("unchanged"));
        } else {
            // The boxes show inches with two decimals: 2000 by 1500 twips reads 1.39 and 1.04.
            EXPECT_EQ(DesignerUi(d).txtWidth->text(), QString::number(c.after.width / 1440.0, 'f', 2));
            EXPECT_EQ(DesignerUi(d).txtHeight->text(), QString::number(c.after.height / 1440.0, 'f', 2));
        }
    }
    EXPECT_TRUE(StorePairs().filter(QStringLiteral("Page")).isEmpty());  // a resize stores nothing
}

// Here the drop goes through DropControl with global screen points, instead of calling the drop
// handlers directly with twips.
TEST_F(ChartMovingTest, HandlesDragThemselvesOntoThePageAndTheChart) {
    InstallSkins();
    graph::frmGraph& d = PlotSales();
    main().resize(1400, 900);
    DesignerUi(d).optFree->SetValue(1);
    for (QWidget* handle : {DesignerUi(d).upperLeft, DesignerUi(d).upperRight, DesignerUi(d).lowerLeft, DesignerUi(d).lowerRight}) EXPECT_TRUE(platform::AutoDrag(*handle));
    const Place s = PlaceOf(*DesignerUi(d).MSChart1);
    // QRect::bottomRight is the last pixel inside the rectangle, so one more each way gives the
    // true corner. Without it the new size would be 15 twips short.
    const QPoint corner = DesignerUi(d).MSChart1->geometry().bottomRight() + QPoint(1, 1);

    // lowerRight released 96 pixels right and 48 down, on the page.
    ASSERT_TRUE(platform::DropControl(*DesignerUi(d).lowerRight, DesignerUi(d).page->mapToGlobal(corner + QPoint(96, 48))));
    // 96 and 48 pixels are 1440 and 720 twips, an inch and half an inch.
    EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1), (Place{s.left, s.top, s.width + 1440, s.height + 720}));
    // Literal texts also pin the starting size, about 5.84 by 4.09 inches before this drop.
    EXPECT_EQ(DesignerUi(d).txtWidth->text(), QStringLiteral("6.84"));
    EXPECT_EQ(DesignerUi(d).txtHeight->text(), QStringLiteral("4.59"));

    // upperLeft released inside the chart, 20 and 10 pixels from its corner.
    ASSERT_TRUE(platform::DropControl(*DesignerUi(d).upperLeft, DesignerUi(d).MSChart1->mapToGlobal(QPoint(20, 10))));
    // This drop builds on the enlarged chart: 20 and 10 pixels take 300 and 150 twips off the left
    // and top, while the lower right corner stays where the first drop put it.
    EXPECT_EQ(PlaceOf(*DesignerUi(d).MSChart1), (Place{s.left + 300, s.top + 150, s.width + 1440 - 300, s.height + 720 - 150}));
    ExpectHandlesAtTheCorners(d);
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    testing_support::SaveScreenshot(main(), QStringLiteral("designer-chart-handles"));
}
