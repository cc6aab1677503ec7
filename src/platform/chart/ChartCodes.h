#pragma once

// The numbers the chart speaks in: graph types, axes, frame and fill
// styles, data-label places and contents. The program stores and passes
// these codes as they stand, so they never change.
namespace platform::chart {

// Graph type codes (also the values stored as the project's graph type).
enum ChartTypeCode : int {
    kBar3D = 0,
    kBar2D = 1,
    kLine3D = 2,
    kLine2D = 3,
    kArea3D = 4,
    kArea2D = 5,
    kStep3D = 6,
    kPie2D = 14,
};

bool IsKnownChartType(int code);
bool IsThreeD(int code);
// Line types colour a series by its pen, every other type by its fill.
bool IsLineType(int code);
// Types whose bars or areas grow from zero, so the value scale keeps zero.
bool IncludesZero(int code);

// Axis identifiers.
enum AxisId : int { kAxisX = 0, kAxisY = 1, kAxisY2 = 2, kAxisZ = 3 };
inline constexpr int kAxisCount = 4;

// Backdrop frame styles.
enum FrameStyle : int { kFrameNone = 0, kFrameSingle = 1, kFrameDouble = 2, kFrameThickInner = 3, kFrameThickOuter = 4 };
// Backdrop fill styles and brush / pen styles: 0 none, 1 solid.
enum FillStyle : int { kFillNone = 0, kFillBrush = 1 };
enum PenStyle : int { kPenNone = 0, kPenSolid = 1 };

// Data-point label locations and contents.
enum LabelLocation : int { kLabelNone = 0, kLabelAbove = 1, kLabelInside = 5 };
enum LabelComponent : int { kLabelValue = 1, kLabelPercent = 2 };

// Data point index that stands for every point of a series.
inline constexpr int kAllPoints = -1;

// Failure numbers callers tell apart.
inline constexpr long kErrInvalidPropertyValue = 380;
inline constexpr long kErrLabelLocationRefused = 1119;

}  // namespace platform::chart
