#pragma once
#include "graph/frmGraph.h"

// The designer keeps its controls and window state to itself; tests reach
// them here, to click and read them as a user would.
namespace graph {

struct DesignerAccess {
    static DesignerControls& Controls(frmGraph& designer) { return designer; }
    static DesignerWindowState& State(frmGraph& designer) { return designer; }
};

}  // namespace graph

inline graph::DesignerControls& DesignerUi(graph::frmGraph& designer) {
    return graph::DesignerAccess::Controls(designer);
}
inline graph::DesignerWindowState& DesignerState(graph::frmGraph& designer) {
    return graph::DesignerAccess::State(designer);
}
