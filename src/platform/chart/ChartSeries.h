#pragma once
#include "platform/chart/ChartStyle.h"

#include <deque>

namespace platform::chart {

class DataGrid;

// The figures written beside the points of a series: where (none, above
// the point, inside it), what (the value or its percentage of the whole),
// the percentage format ("0%", "0.0%") and the font.
class PointLabel : public ChartPart {
public:
    PointLabel(ChangeSink* sink, const int* chartType);
    int LocationType() const { return location_; }
    // 0, 1 or 5; a place the chart type does not offer (above a pie slice,
    // inside anything but a pie slice) is refused with error 1119.
    void SetLocationType(int location);
    int Component() const { return component_; }
    void SetComponent(int component);  // 1 value, 2 percentage
    const QString& PercentFormat() const { return percentFormat_; }
    void SetPercentFormat(const QString& format);
    VtFont& Font() { return font_; }
    const VtFont& Font() const { return font_; }

private:
    const int* chartType_;
    int location_ = kLabelNone;
    int component_ = kLabelValue;
    QString percentFormat_;
    VtFont font_;
};

// The look of a series' points: the fill of bars, areas and slices, and
// their labels.
class DataPoint : public ChartPart {
public:
    DataPoint(ChangeSink* sink, const int* chartType, QColor color);
    ChartBrush& Brush() { return brush_; }
    const ChartBrush& Brush() const { return brush_; }
    PointLabel& DataPointLabel() { return label_; }
    const PointLabel& DataPointLabel() const { return label_; }

private:
    ChartBrush brush_;
    PointLabel label_;
};

// One series: its line (the line types draw with it) and its points.
class ChartSeries : public ChartPart {
public:
    ChartSeries(ChangeSink* sink, const int* chartType, int number);
    ChartPen& Pen() { return pen_; }
    const ChartPen& Pen() const { return pen_; }
    // The look of the points; the chart keeps one look for all points of a
    // series, asked for with the index -1.
    DataPoint& DataPoints(int index);
    const DataPoint& AllPoints() const { return points_; }

private:
    ChartPen pen_;
    DataPoint points_;
};

// The series of the chart: each value column, or each row when the data
// series are in rows. A series keeps its look when the table is refilled.
class ChartSeriesCollection : public ChartPart {
public:
    ChartSeriesCollection(ChangeSink* sink, const int* chartType, const DataGrid* grid, const bool* seriesInRows);
    int Count() const;
    ChartSeries& Item(int series);  // 1 to Count
    // The look of a series that was styled, or nullptr for one that still
    // has the default look (the renderer asks without creating anything).
    const ChartSeries* Styled(int series) const;

private:
    const int* chartType_;
    const DataGrid* grid_;
    const bool* seriesInRows_;
    std::deque<ChartSeries> styled_;  // series 1, 2, ... as far as styled; a deque keeps them in place
};

}  // namespace platform::chart
