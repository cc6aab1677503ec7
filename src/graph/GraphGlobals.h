#pragma once
#include "state/Globals.h"

#include <QVariant>
#include <cstdint>

// The graph steps' own state: the chosen graph type and whether it is a
// pie or three-dimensional.
namespace graph {

inline QVariant gGraphType;  // chart type code; empty until chosen
inline bool gIsPie = false;
inline bool gIs3D = false;

// Every variable above as at program start.
void ClearGraphState();

}  // namespace graph
