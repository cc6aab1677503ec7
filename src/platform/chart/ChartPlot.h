#pragma once
#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartSeries.h"
#include "platform/chart/ChartStyle.h"

#include <array>

namespace platform::chart {

class DataGrid;

// The angles from which a 3D chart is seen: rotation about the vertical
// axis (any angle, kept as 0 up to 360) and elevation above the floor
// (0 to 90 degrees). Both are set together, the rotation first.
class ChartView3D : public ChartPart {
public:
    explicit ChartView3D(ChangeSink* sink);
    float Rotation() const { return rotation_; }
    float Elevation() const { return elevation_; }
    void Set(double rotation, double elevation);

private:
    float rotation_;
    float elevation_;
};

// The walls and floor of a 3D chart, and the area behind the data of a 2D one.
class ChartWall : public ChartPart {
public:
    explicit ChartWall(ChangeSink* sink);
    ChartBrush& Brush() { return brush_; }
    const ChartBrush& Brush() const { return brush_; }

private:
    ChartBrush brush_;
};

// The plot: the axes, the series, the backdrop around them, the wall, the
// 3D view and whether the data series are the table's rows or its columns.
class ChartPlot : public ChartPart {
public:
    ChartPlot(ChangeSink* sink, const int* chartType, const DataGrid* grid, std::function<ScaleLimits()> automatic);
    ChartPlot(const ChartPlot&) = delete;  // its series read this plot's own orientation flag
    ChartPlot& operator=(const ChartPlot&) = delete;

    // Back to the default look; the orientation belongs to the data and stays.
    void ResetLook();

    ChartAxis& Axis(int id);  // 0 X, 1 Y, 2 second Y, 3 Z
    const ChartAxis& Axis(int id) const;
    ChartSeriesCollection& SeriesCollection() { return series_; }
    const ChartSeriesCollection& SeriesCollection() const { return series_; }
    ChartBackdrop& Backdrop() { return backdrop_; }
    const ChartBackdrop& Backdrop() const { return backdrop_; }
    ChartWall& Wall() { return wall_; }
    const ChartWall& Wall() const { return wall_; }
    ChartView3D& View3D() { return view_; }
    const ChartView3D& View3D() const { return view_; }
    bool DataSeriesInRow() const { return seriesInRows_; }
    void SetDataSeriesInRow(bool inRows);

private:
    static std::array<ChartAxis, kAxisCount> DefaultAxes(ChangeSink* sink, const std::function<ScaleLimits()>& automatic);

    const int* chartType_;
    const DataGrid* grid_;
    std::function<ScaleLimits()> automatic_;
    bool seriesInRows_ = false;
    std::array<ChartAxis, kAxisCount> axes_;
    ChartSeriesCollection series_;
    ChartBackdrop backdrop_;
    ChartWall wall_;
    ChartView3D view_;
};

// The legend: a key of the series' colours and names.
class ChartLegend : public ChartPart {
public:
    explicit ChartLegend(ChangeSink* sink);
    ChartBackdrop& Backdrop() { return backdrop_; }
    const ChartBackdrop& Backdrop() const { return backdrop_; }
    VtFont& Font() { return font_; }
    const VtFont& Font() const { return font_; }

private:
    ChartBackdrop backdrop_;
    VtFont font_;
};

}  // namespace platform::chart
