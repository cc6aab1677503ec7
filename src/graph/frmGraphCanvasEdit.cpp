// Edit > Graph's session in the designer: everything it may change is
// noted when it begins, and a Cancel (or the close box) puts it back whole.
#include "graph/GraphGlobals.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/widgets/PictureButton.h"
#include "state/PageSetup.h"
#include "state/Settings.h"

#include <utility>

namespace graph {

namespace {

DesignerSnapshot::Placed placed(QWidget* control) {
    return {control,
            platform::ControlLeft(*control),
            platform::ControlTop(*control),
            platform::ControlWidth(*control),
            platform::ControlHeight(*control),
            !control->isHidden()};  // the designer itself may be hidden
}

}  // namespace

void frmGraph::KeepStateForCanvasEdit() {
    std::vector<DesignerSnapshot::Placed> pagePieces;
    for (QWidget* piece : {page, upperLeft, upperRight, lowerLeft, lowerRight}) pagePieces.push_back(placed(piece));
    beforeCanvasEdit_.emplace(DesignerSnapshot{state::Store(),
                                               gGraphType,
                                               gIsPie,
                                               gIs3D,
                                               state::Page().Setup(),
                                               styling_,
                                               static_cast<const DesignerWindowState&>(*this),
                                               boxOrientation_,
                                               turning_,
                                               Timer1->isActive(),
                                               Timer2->isActive(),
                                               ChartLook(Chart()),
                                               MSChart1->Left(),
                                               MSChart1->Top(),
                                               MSChart1->Width(),
                                               MSChart1->Height(),
                                               std::move(pagePieces),
                                               vs->value(),
                                               vs->maximum(),
                                               hs->value(),
                                               hs->maximum(),
                                               PanelControls(*this)});
}

void frmGraph::restoreStateBeforeCanvasEdit() {
    if (!beforeCanvasEdit_) return;
    const DesignerSnapshot before = std::move(*beforeCanvasEdit_);
    beforeCanvasEdit_.reset();

    // The view turns, or stands, as it did.
    for (const auto& [timer, running] : {std::pair{Timer1, before.turningTimer}, std::pair{Timer2, before.raisingTimer}}) {
        if (running) timer->start();
        else timer->stop();
    }
    turning_ = before.turning;

    // A graph type chosen meanwhile filled the chart's table anew: the
    // table of the type the canvas shows comes back the way it was made.
    before.chart.PutBack(Chart());
    if (before.chart.TableChangedOn(Chart())) {
        frmAcceptData& chooser = platform::Load<frmAcceptData>(false);
        const bool pie = before.graphType.isValid() && before.graphType.toInt() == platform::chart::kPie2D;
        if (pie) chooser.PlotPie();
        else chooser.cmdPlotOthers();
        before.chart.PutBack(Chart());  // whatever the fill set
    }
    MSChart1->Move(before.chartLeft, before.chartTop, before.chartWidth, before.chartHeight);

    // The page: its scrolling first (which moves it), then its place and
    // size, and the rulers for that size.
    vs->setMaximum(before.pageScrollDownMax);
    vs->setValue(before.pageScrollDown);
    hs->setMaximum(before.pageScrollAcrossMax);
    hs->setValue(before.pageScrollAcross);
    for (const DesignerSnapshot::Placed& piece : before.pagePieces) {
        platform::MoveControl(*piece.control, piece.left, piece.top, piece.width, piece.height);
        piece.control->setVisible(piece.visible);
    }
    BuildRulers();

    styling_ = before.styling;
    static_cast<DesignerWindowState&>(*this) = before.window;
    boxOrientation_ = before.boxOrientation;
    before.panels.PutBack();

    gGraphType = before.graphType;
    gIsPie = before.isPie;
    gIs3D = before.is3D;
    state::Page().Set(before.page);
    state::Store() = before.store;
}

}  // namespace graph
