// Moving the chart on the designer's page: in FreeHand mode the chart
// follows the mouse, and a corner handle dropped on the page or on the
// chart moves that corner to the drop point, the opposite corner staying.
#include "graph/BoxNumbers.h"
#include "graph/frmGraph.h"
#include "platform/forms/AutoDrag.h"
#include "platform/geometry/Units.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <cmath>

namespace graph {

namespace {

int wholeTwips(double twips) { return static_cast<int>(std::lround(twips)); }

// A place in inches to four decimals: a tenth of a twip at most, so the
// chart comes back on the very twip it stood on.
QString placeText(int twips) {
    return BoxText(std::round(platform::units::TwipsToInches(twips) * 10000) / 10000);
}

// The corner a handle stands for, told by the handle's name.
enum class Corner { None, UpperLeft, UpperRight, LowerLeft, LowerRight };

Corner cornerOf(const QWidget& handle) {
    const QString name = handle.objectName();
    if (name == QLatin1String("upperLeft")) return Corner::UpperLeft;
    if (name == QLatin1String("upperRight")) return Corner::UpperRight;
    if (name == QLatin1String("lowerLeft")) return Corner::LowerLeft;
    if (name == QLatin1String("lowerRight")) return Corner::LowerRight;
    return Corner::None;
}

struct Box {
    double left, top, width, height;
};

// The chart with `corner` moved to (x, y), both in the page's twips.
Box withCornerAt(const Box& old, Corner corner, double x, double y) {
    const double right = old.left + old.width, bottom = old.top + old.height;
    switch (corner) {
    case Corner::UpperLeft: return {x, y, right - x, bottom - y};
    case Corner::UpperRight: return {old.left, y, x - old.left, bottom - y};
    case Corner::LowerLeft: return {x, old.top, right - x, y - old.top};
    case Corner::LowerRight: return {old.left, old.top, x - old.left, y - old.top};
    case Corner::None: break;
    }
    return old;
}

}  // namespace

void frmGraph::connectChartMoving() {
    for (QWidget* handle : {upperLeft, upperRight, lowerLeft, lowerRight}) platform::SetAutoDrag(*handle);
    platform::SetDragDrop(*page, [this](QWidget& source, double x, double y) { page_DragDrop(source, x, y); });
    platform::SetDragDrop(*MSChart1,
                          [this](QWidget& source, double x, double y) { MSChart1_DragDrop(source, x, y); });
    MSChart1->MouseDown = [this](int button, int shift, double x, double y) { MSChart1_MouseDown(button, shift, x, y); };
    MSChart1->MouseMove = [this](int button, int shift, double x, double y) { MSChart1_MouseMove(button, shift, x, y); };
    MSChart1->MouseUp = [this](int button, int shift, double x, double y) { MSChart1_MouseUp(button, shift, x, y); };
}

void frmGraph::MSChart1_MouseDown(int, int, double x, double y) {
    if (!freeMoveMode) return;
    chartDragging = true;
    dragStartX = RoundHalfEven(x);
    dragStartY = RoundHalfEven(y);
}

void frmGraph::MSChart1_MouseMove(int, int, double x, double y) {
    if (!freeMoveMode || !chartDragging) return;
    // The pointer counts from the chart's corner, so the grabbed point
    // stays under it.
    MSChart1->Move(wholeTwips(MSChart1->Left() + x - dragStartX), wholeTwips(MSChart1->Top() + y - dragStartY));
    stickThem();
}

void frmGraph::MSChart1_MouseUp(int, int, double, double) {
    if (!freeMoveMode) return;
    chartDragging = false;
    stickThem();
}

void frmGraph::resizeChart(double left, double top, double width, double height) {
    // A corner dropped on or beyond the opposite one asks for no size at
    // all: the chart stays as it is.
    if (wholeTwips(width) <= 0 || wholeTwips(height) <= 0) return;
    MSChart1->Move(wholeTwips(left), wholeTwips(top), wholeTwips(width), wholeTwips(height));
    showChartSize();
}

void frmGraph::StoreChartPlace() {
    const QString left = QString::fromLatin1(state::keys::ChartLeft), top = QString::fromLatin1(state::keys::ChartTop);
    if (QPoint(MSChart1->Left(), MSChart1->Top()) == chartPlaceAtLoad_) {
        state::PurgeSetting(left);
        state::PurgeSetting(top);
        return;
    }
    state::ReplaceSetting(left, placeText(MSChart1->Left()));
    state::ReplaceSetting(top, placeText(MSChart1->Top()));
}

void frmGraph::RestoreChartPlace(double left, double top) {
    MSChart1->Move(wholeTwips(platform::units::InchesToTwips(left)), wholeTwips(platform::units::InchesToTwips(top)));
}

void frmGraph::page_DragDrop(QWidget& source, double x, double y) {
    const Corner corner = cornerOf(source);
    if (corner != Corner::None) {
        const Box old{static_cast<double>(MSChart1->Left()), static_cast<double>(MSChart1->Top()),
                      static_cast<double>(MSChart1->Width()), static_cast<double>(MSChart1->Height())};
        const Box moved = withCornerAt(old, corner, x, y);
        resizeChart(moved.left, moved.top, moved.width, moved.height);
    }
    stickThem();
}

void frmGraph::MSChart1_DragDrop(QWidget& source, double x, double y) {
    // The drop point counts from the chart's own corner.
    page_DragDrop(source, MSChart1->Left() + x, MSChart1->Top() + y);
}

}  // namespace graph
