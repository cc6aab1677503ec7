#pragma once

namespace graph {

// Replays the opened template: re-imports its data and rebuilds the graph;
// an import failure returns to the start screen.
void ApplyTemplate();

}  // namespace graph
