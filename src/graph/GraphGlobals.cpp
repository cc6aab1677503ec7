/*
 * Empties the chosen graph type and turns both its flags off.
 */
#include "graph/GraphGlobals.h"

namespace graph {

void ClearGraphState() {
    gGraphType = QVariant();
    gIsPie = gIs3D = false;
}

}  // namespace graph
