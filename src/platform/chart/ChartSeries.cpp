/*
 * Keeps the look of the series apart from the table's figures. The collection counts its series
 * from the grid and the orientation flag; Item creates looks on demand, while Styled only reads
 * those already made. Chart type, grid and orientation are reached through pointers, so each check
 * follows their present value, and what they point to must outlive these objects.
 */
#include "platform/chart/ChartSeries.h"

#include "platform/chart/ChartDefaults.h"
#include "platform/chart/ChartError.h"
#include "platform/chart/DataGrid.h"

namespace platform::chart {

PointLabel::PointLabel(ChangeSink* sink, const int* chartType)
    : ChartPart(sink),
      chartType_(chartType),
      percentFormat_(QStringLiteral("0%")),
      font_(sink, defaults::FontName(), defaults::kDataLabelSize, 0, defaults::kTextColor) {}

void PointLabel::SetLocationType(int location) {
    if (location != kLabelNone && location != kLabelAbove && location != kLabelInside) ThrowInvalidValue();
    const bool pie = *chartType_ == kPie2D;
    // The place is judged against the chart type at the time of this call; no label at all passes
    // for every type.
    if ((location == kLabelAbove && pie) || (location == kLabelInside && !pie)) ThrowLabelLocationRefused();
    location_ = location;
    Changed();
}

void PointLabel::SetComponent(int component) {
    if (component != kLabelValue && component != kLabelPercent) ThrowInvalidValue();
    component_ = component;
    Changed();
}

void PointLabel::SetPercentFormat(const QString& format) {
    percentFormat_ = format;
    Changed();
}

DataPoint::DataPoint(ChangeSink* sink, const int* chartType, QColor color)
    : ChartPart(sink), brush_(sink, kFillBrush, color), label_(sink, chartType) {}

ChartSeries::ChartSeries(ChangeSink* sink, const int* chartType, int number)
    : ChartPart(sink),
      pen_(sink, kPenSolid, defaults::SeriesColor(number)),
      points_(sink, chartType, defaults::SeriesColor(number)) {}

DataPoint& ChartSeries::DataPoints(int index) {
    if (index != kAllPoints) ThrowInvalidValue();
    return points_;
}

ChartSeriesCollection::ChartSeriesCollection(ChangeSink* sink, const int* chartType, const DataGrid* grid,
                                             const bool* seriesInRows)
    : ChartPart(sink), chartType_(chartType), grid_(grid), seriesInRows_(seriesInRows) {}

// With 3 rows and 5 columns there are 5 series, or 3 once the series are the rows.
int ChartSeriesCollection::Count() const { return *seriesInRows_ ? grid_->RowCount() : grid_->ColumnCount(); }

ChartSeries& ChartSeriesCollection::Item(int series) {
    if (series < 1 || series > Count()) ThrowInvalidValue();
    // Looks are made without gaps, so that position and number agree: asking for series 4 when
    // only series 1 has a look makes 2, 3 and 4, each in its own number's colour. Growing at the
    // end leaves references to earlier series valid.
    while (static_cast<int>(styled_.size()) < series)
        styled_.emplace_back(sink(), chartType_, static_cast<int>(styled_.size()) + 1);
    return styled_[static_cast<std::size_t>(series - 1)];
}

const ChartSeries* ChartSeriesCollection::Styled(int series) const {
    // Compared with the looks made, not with Count: when the table shrinks, the looks beyond it
    // stay and serve again once it grows back.
    if (series < 1 || series > static_cast<int>(styled_.size())) return nullptr;
    return &styled_[static_cast<std::size_t>(series - 1)];
}

}  // namespace platform::chart
