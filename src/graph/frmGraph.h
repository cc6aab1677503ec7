#pragma once
#include "platform/chart/ChartWidget.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace graph {

// The graph designer: the chart that Plot fills.
class frmGraph : public platform::Form {
    Q_OBJECT
public:
    frmGraph();

    platform::chart::ChartWidget* MSChart1 = nullptr;
    QWidget* pic3D = nullptr;                    // 3D rotation panel
    platform::VbOptionButton* optdef = nullptr;  // hidden: the chart's default look
};

}  // namespace graph
