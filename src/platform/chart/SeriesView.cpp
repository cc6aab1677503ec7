/*
 * Reads the chart's grid as series and points, whichever way the table is oriented, and looks up
 * each series' name, colours and label settings. The constructor takes the orientation, counts and
 * chart type once, so a view must not outlive its chart and does not notice later changes to them.
 * Figures are not copied: the returned values point into the grid. Series are 0-based here and
 * 1-based in the series collection.
 */
#include "platform/chart/SeriesView.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/NumberText.h"
#include "platform/widgets/ShownText.h"

#include <cmath>

namespace platform::chart {

double SumOf(const SeriesValues& values) {
    double sum = 0.0;
    for (int point = 0; point < values.count; ++point)
        if (!std::isnan(values[point])) sum += values[point];
    return sum;
}

QString LabelText(const PointLabel& label, double value, double total) {
    if (std::isnan(value)) return QString();
    if (label.Component() != kLabelPercent) return FormatValue(value);
    // A value of 25 in a total of 200 passes 0.125 on; a zero total would divide by zero, so it
    // gives no text.
    return total == 0.0 ? QString() : FormatPercent(value / total, label.PercentFormat());
}

SeriesView::SeriesView(const ChartModel& chart)
    : chart_(chart),
      inRows_(chart.Plot().DataSeriesInRow()),
      seriesCount_(chart.SeriesCount()),
      pointCount_(chart.PointCount()),
      chartType_(chart.ChartType()),
      defaultLabel_(nullptr, &chartType_) {}

SeriesValues SeriesView::Values(int series) const {
    const DataGrid& grid = chart_.Grid();
    SeriesValues values;
    values.count = pointCount_;
    // The grid stores its cells column after column. With 3 rows, series 1 in rows reads cells 1,
    // 4, 7, and series 1 in columns reads cells 3, 4, 5.
    if (inRows_) {
        values.base = grid.RawValues() + series;
        values.stride = grid.RowCount();
    } else {
        values.base = grid.RawValues() + static_cast<std::ptrdiff_t>(series) * grid.RowCount();
        values.stride = 1;
    }
    return values;
}

// The transpose of Values: the start and stride of the two orientations change places.
SeriesValues SeriesView::PointValues(int point) const {
    const DataGrid& grid = chart_.Grid();
    SeriesValues values;
    values.count = seriesCount_;
    if (inRows_) {
        values.base = grid.RawValues() + static_cast<std::ptrdiff_t>(point) * grid.RowCount();
        values.stride = 1;
    } else {
        values.base = grid.RawValues() + point;
        values.stride = grid.RowCount();
    }
    return values;
}

std::shared_ptr<const std::vector<ColumnSummary>> SeriesView::Reduced(int series, int columns) const {
    return chart_.Reduced(Values(series), columns);
}

QString SeriesView::SeriesName(int series) const {
    const DataGrid& grid = chart_.Grid();
    const QString& label = inRows_ ? grid.RowLabelAt(series) : grid.ColumnLabelAt(series);
    return label.isEmpty() ? QStringLiteral("Series %1").arg(series + 1) : ShownText(label);
}

QString SeriesView::PointName(int point) const {
    const DataGrid& grid = chart_.Grid();
    return ShownText(inRows_ ? grid.ColumnLabelAt(point) : grid.RowLabelAt(point));
}

QColor SeriesView::FillColor(int series) const {
    const ChartSeries* styled = chart_.Plot().SeriesCollection().Styled(series + 1);
    return styled ? styled->AllPoints().Brush().FillColor().ToQColor() : defaults::SeriesColor(series + 1);
}

QColor SeriesView::LineColor(int series) const {
    const ChartSeries* styled = chart_.Plot().SeriesCollection().Styled(series + 1);
    return styled ? styled->Pen().Color().ToQColor() : defaults::SeriesColor(series + 1);
}

QColor SeriesView::KeyColor(int series) const {
    return IsLineType(chartType_) ? LineColor(series) : FillColor(series);
}

const PointLabel& SeriesView::Label(int series) const {
    const ChartSeries* styled = chart_.Plot().SeriesCollection().Styled(series + 1);
    // The default label belongs to this view, so the returned reference must not be kept longer
    // than the view.
    return styled ? styled->AllPoints().DataPointLabel() : defaultLabel_;
}

// Stops at the first series without a style, which relies on styled series forming an unbroken run
// from series 1.
int SeriesView::StyledSeriesCount() const {
    const ChartSeriesCollection& collection = chart_.Plot().SeriesCollection();
    int count = 0;
    while (count < seriesCount_ && collection.Styled(count + 1)) ++count;
    return count;
}

bool SeriesView::AnyLabels() const {
    const ChartSeriesCollection& collection = chart_.Plot().SeriesCollection();
    for (int series = 1; series <= seriesCount_; ++series) {
        const ChartSeries* styled = collection.Styled(series);
        if (!styled) return false;  // styled series come first; the rest have no labels
        if (styled->AllPoints().DataPointLabel().LocationType() != kLabelNone) return true;
    }
    return false;
}

}  // namespace platform::chart
