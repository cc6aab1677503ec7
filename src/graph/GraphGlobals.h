#pragma once
#include "state/Globals.h"

#include <QVariant>
#include <cstdint>

// The graph steps' own state: the chosen graph type and the value scale the
// column chooser reads back from the chart for the designer.
namespace graph {

inline QVariant gGraphType;  // chart type code; empty until chosen
inline bool gIsPie = false;
inline bool gIs3D = false;
inline double gYScaleMin = 0;
inline double gYScaleMax = 0;
inline int16_t gYLabelDivisions = 0;
inline int16_t gYTickDivisions = 0;

// Every variable above as at program start.
void ClearGraphState();

}  // namespace graph
