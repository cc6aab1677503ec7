/*
 * Sorts graph type codes by comparing them with fixed lists, so an unlisted code is neither known,
 * 3D nor a line.
 */
#include "platform/chart/ChartCodes.h"

namespace platform::chart {

bool IsKnownChartType(int code) {
    switch (code) {
    case kBar3D: case kBar2D: case kLine3D: case kLine2D:
    case kArea3D: case kArea2D: case kStep3D: case kPie2D:
        return true;
    default:
        return false;
    }
}

bool IsThreeD(int code) { return code == kBar3D || code == kLine3D || code == kArea3D || code == kStep3D; }

bool IsLineType(int code) { return code == kLine2D || code == kLine3D; }

// As a plain negation, this also holds for the pie and for unknown codes.
bool IncludesZero(int code) { return !IsLineType(code); }

}  // namespace platform::chart
