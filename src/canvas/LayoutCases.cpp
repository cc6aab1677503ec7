/*
 * Turns the two hidden flags into one case: a hidden toolbox with props shown gives PaneOnly.
 */
#include "canvas/LayoutCases.h"

namespace canvas {

LayoutCase LayoutCaseFor(bool toolboxHidden, bool propsHidden) {
    if (toolboxHidden) return propsHidden ? LayoutCase::Neither : LayoutCase::PaneOnly;
    return propsHidden ? LayoutCase::PaletteOnly : LayoutCase::Both;
}

}  // namespace canvas
