#include "graph/GraphGlobals.h"

namespace graph {

void ClearGraphState() {
    gGraphType = QVariant();
    gIsPie = gIs3D = false;
    gYScaleMin = gYScaleMax = 0;
    gYLabelDivisions = gYTickDivisions = 0;
}

}  // namespace graph
