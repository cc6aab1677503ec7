#pragma once

namespace graph {

// Rebuilds the project of the opened template (read into the settings
// store, its data file found, the column chooser hidden with empty lists):
// re-imports its data, refills the column chooser and the chart, puts the
// stored styling on the designer (StylingCodec.h reads it) and shows it
// maximised. A
// failure is told ("Import Error") and the start screen comes back; a
// reader that tells its own failure goes back there itself and the replay
// stops. A read the user cancelled, or one past the memory budget, also
// takes the start screen back (ImportStops.h). Nothing escapes to the
// caller.
void ApplyTemplate();

}  // namespace graph
