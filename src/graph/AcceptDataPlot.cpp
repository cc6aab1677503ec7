#include "graph/frmAcceptData.h"

namespace graph {

// The chart, its data fill and the designer take over from here.
void frmAcceptData::Plot() {}

}  // namespace graph
