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
    Cancelled, // the please-wait window's Cancel stopped it: the chart's table is left empty
};

// Where a fill goes through the records: on the window thread (the user
// waits a moment after Plot), or behind the please-wait window (platform
// WaitingWork.h), whose Cancel stops it at its next piece of rows, as a
// reopened project's fill does: that one follows a file read the user may
// cancel at any moment, and may take as long. Either way the records are
// gone through on several threads, and the chart is touched on the calling
// thread alone (a change of it asks the designer to repaint).
enum class FillRun { Here, BehindPleaseWait };

// Every graph type but the pie. A cell whose text is no number (or is
// empty) becomes a null point; a value column that names no header gets
// its label and null points. The series are the value columns.
// `run` says where the records are gone through; a fill behind the
// please-wait window that its Cancel stopped ends Cancelled.
FillEnd FillChart(platform::chart::ChartModel& chart, const state::RecordTable& table,
                  const ColumnChoice& columns, FillRun run = FillRun::Here);

// The pie: the chart becomes a pie and its series are the records, so the
// slices follow the records' order. A cell that is not a number stops the
// fill there (what was written before it stays, its row labelled). `run`
// as for the other types.
FillEnd FillPieChart(platform::chart::ChartModel& chart, const state::RecordTable& table,
                     const ColumnChoice& columns, FillRun run = FillRun::Here);

// For tests that need a fill to take its time: a step run at every look of
// a fill behind the please-wait window at its Cancel, on whichever thread
// fills; none (nullptr) by default.
void SetChartFillLookStep(void (*step)());

}  // namespace graph
