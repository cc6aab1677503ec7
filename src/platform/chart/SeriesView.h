#pragma once
#include "platform/chart/ChartSeries.h"

#include <QColor>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform::chart {

class ChartModel;
struct ColumnSummary;

// The figures of one series, evenly spaced: point i is base[i * stride];
// NaN is a null point.
struct SeriesValues {
    const double* base = nullptr;
    std::ptrdiff_t stride = 1;
    int count = 0;
    double operator[](int i) const { return base[static_cast<std::ptrdiff_t>(i) * stride]; }
};

// The sum of a series' figures (null points left out).
double SumOf(const SeriesValues& values);

// What a point's label says: its value, or its share of `total` in the
// label's percentage format; empty for a null point or a share of nothing.
QString LabelText(const PointLabel& label, double value, double total);

// The chart's table seen as series and points, with each series' colours
// and label settings (a series nobody styled has the default look).
class SeriesView {
public:
    explicit SeriesView(const ChartModel& chart);

    int SeriesCount() const { return seriesCount_; }
    int PointCount() const { return pointCount_; }
    SeriesValues Values(int series) const;  // 0-based
    // The figures of one point in every series, series after series (a
    // pie's slices): one walk along the table for a pie of many slices.
    SeriesValues PointValues(int point) const;
    // The series reduced to `columns` pixel columns (ReduceToColumns), as
    // the chart keeps it from one paint to the next.
    std::shared_ptr<const std::vector<ColumnSummary>> Reduced(int series, int columns) const;
    double Value(int series, int point) const { return Values(series)[point]; }
    // The names as the chart writes them: a name of any length is cut to
    // its first thousand characters (ShownText), more than a chart shows,
    // before anything measures it.
    QString SeriesName(int series) const;  // its label, or "Series n" when it has none
    QString PointName(int point) const;
    QColor FillColor(int series) const;
    QColor LineColor(int series) const;
    // The colour that stands for the series in the legend and in hit tests.
    QColor KeyColor(int series) const;
    const PointLabel& Label(int series) const;
    bool AnyLabels() const;
    // The series 1 .. this count may have a look of their own; the ones
    // after them have the default look (and no labels).
    int StyledSeriesCount() const;

private:
    const ChartModel& chart_;
    bool inRows_;
    int seriesCount_;
    int pointCount_;
    int chartType_;
    PointLabel defaultLabel_;
};

}  // namespace platform::chart
