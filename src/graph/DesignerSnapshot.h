#pragma once
#include "graph/ChartLook.h"
#include "graph/ChartStyling.h"
#include "graph/DesignerControls.h"
#include "graph/PanelControls.h"
#include "graph/View3DTurning.h"
#include "state/PageSetup.h"
#include "state/SettingsStore.h"

#include <QVariant>
#include <optional>
#include <vector>

class QWidget;

// The graph designer as it stood when Edit > Graph showed it again: the
// project's pairs, its graph type and page, the styling value, the chart,
// where the chart and its handles stand on the page, the page itself and
// every panel control. A cancelled session puts it back whole, so that the
// canvas, the designer and a saved project go on agreeing.
namespace graph {

struct DesignerSnapshot {
    // A control's place and size in twips on its parent, and whether it shows.
    struct Placed {
        QWidget* control;
        double left, top, width, height;
        bool visible;
    };

    state::SettingsStore store;
    QVariant graphType;
    bool isPie;
    bool is3D;
    state::PageSetup page;
    ChartStyling styling;
    DesignerWindowState window;
    std::optional<int> boxOrientation;
    View3DTurning turning;
    bool turningTimer;  // Timer1 running
    bool raisingTimer;  // Timer2 running
    ChartLook chart;
    int chartLeft, chartTop, chartWidth, chartHeight;  // twips on the page
    std::vector<Placed> pagePieces;  // the page and the four handles
    int pageScrollDown;
    int pageScrollDownMax;
    int pageScrollAcross;
    int pageScrollAcrossMax;
    PanelControls panels;
};

}  // namespace graph
