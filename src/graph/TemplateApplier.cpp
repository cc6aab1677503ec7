#include "graph/TemplateApplier.h"

namespace graph {

void ApplyTemplate() {
    // Re-import and rebuild arrive with the graph builder.
}

}  // namespace graph
