#pragma once
#include <QString>
#include <QStringList>

namespace state {
class RecordTable;
}
namespace platform::chart {
class ChartModel;
}

// Filling the chart's table from the imported table: one chart row per
// record, one chart column per value column, the row labels from the item
// column.
namespace graph {

// The 1-based position of the last column header that equals `name` exactly
// (case included); 0 when no header does.
int ColumnPosition(const state::RecordTable& table, const QString& name);

// The columns a fill takes, by header name.
struct ColumnChoice {
    QString item;
    QStringList values;
};

enum class FillEnd {
    Filled,    // every cell written
    Refused,   // the chart refused the table's size: nothing was written
    BadValue,  // (pie) a cell that is not a number: filling stopped at it
};

// Every graph type but the pie. A cell whose text is no number (or is
// empty) becomes a null point; a value column that names no header gets
// its label and null points. The series are the value columns.
FillEnd FillChart(platform::chart::ChartModel& chart, const state::RecordTable& table,
                  const ColumnChoice& columns);

// The pie: the chart becomes a pie and its series are the records, so the
// slices follow the records' order. A cell that is not a number stops the
// fill there (what was written stays).
FillEnd FillPieChart(platform::chart::ChartModel& chart, const state::RecordTable& table,
                     const ColumnChoice& columns);

}  // namespace graph
