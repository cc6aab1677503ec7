#include "graph/frmGraph.h"

namespace graph {

frmGraph::frmGraph() {
    setObjectName(QStringLiteral("frmGraph"));
    SetCaption(QStringLiteral("Plot Graph"));
    MSChart1 = new platform::chart::ChartWidget(this);
    MSChart1->Move(120, 240, 8415, 5895);
    pic3D = new QWidget(this);
    pic3D->hide();
    optdef = new platform::VbOptionButton(QString(), this);
    optdef->hide();
}

}  // namespace graph
