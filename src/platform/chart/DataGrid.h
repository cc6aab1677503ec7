#pragma once
#include "platform/chart/ChangeSink.h"
#include "platform/memory/PlainArray.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::chart {

// The chart's table of figures: rows and columns of numbers (or null
// cells), a label per row and per column, and a current cell through which
// the program reads and writes (Row and Column count from 1). Counters are
// 32-bit: a million rows is an ordinary table.
class DataGrid : public ChartPart {
public:
    // The largest table the chart takes (rows x columns), so a mistaken
    // count is refused rather than exhausting memory.
    static constexpr std::int64_t kMaxCells = 100'000'000;

    explicit DataGrid(ChangeSink* sink);

    int RowCount() const { return rows_; }
    void SetRowCount(int rows);  // cells and labels that stay keep their values; new ones are null
    int ColumnCount() const { return columns_; }
    void SetColumnCount(int columns);
    // SetRowCount then SetColumnCount, refusing (and changing) what those
    // two would, with one new table of cells instead of two.
    void SetSize(int rows, int columns);
    // The same for a fill that writes every number (ColumnForWriting) and
    // every row label (RowLabelTextForWriting, PlaceRowLabel) before
    // anything reads them: nothing is cleared ahead, so that a fill of many
    // rows on several threads meets the fresh memory once.
    void SetSizeForFill(int rows, int columns);
    // No row and no column, with the memory of the cells and the row labels
    // given back unread (a fill given up leaves nothing behind, and what it
    // never wrote is never read).
    void Empty();

    int Row() const { return row_; }
    void SetRow(int row);  // 1 to RowCount
    int Column() const { return column_; }
    void SetColumn(int column);  // 1 to ColumnCount

    // The current cell as text: a number with "." as the decimal separator
    // (blanks around it are ignored), or empty text for a null cell. Any
    // other text is refused with error 380 and leaves the cell as it was.
    QString Data() const;
    void SetData(const QString& text);

    QString RowLabel() const;  // of the current row
    void SetRowLabel(const QString& label);
    QString ColumnLabel() const;  // of the current column
    void SetColumnLabel(const QString& label);

    // Direct access by 0-based position; a null cell reads as NaN.
    double Value(int row, int column) const { return values_[Index(row, column)]; }
    void SetValue(int row, int column, double value);
    // The numbers themselves, column after column (RowCount per column).
    const double* RawValues() const { return values_.data(); }
    // One column's numbers to write in place (0-based), for a fill of many
    // rows; each must be finite or NaN (null). Counts as one change.
    double* ColumnForWriting(int column);
    QString RowLabelAt(int row) const;
    // Sets a row's label (0-based) from UTF-8 text without the current row.
    void SetRowLabelAt(int row, std::string_view utf8);
    // Room for this many bytes of UTF-8 row labels in all, so that labelling
    // many rows does not grow the label text step by step.
    void ReserveRowLabelText(qsizetype bytes);
    // Where a row's label lies in the label text: its start and length
    // (both 0 for none).
    struct LabelSlot {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    // Every row's label placed in a text the grid shares rather than
    // copies, for a fill of many rows from a table whose fields already lie
    // in one text: every row's slot written first (RowLabelSlotsForWriting,
    // a slot per row, on several threads if it likes; a label of no bytes
    // has the slot {0, 0}), then the text given with the labels' bytes in
    // all. The text is never written through the grid: a label set later
    // moves the labels to a text of the grid's own. Counts as one change.
    void ShareRowLabelText(const QByteArray& text, qsizetype labelBytes);
    LabelSlot* RowLabelSlotsForWriting() { return rowLabels_.data(); }
    const QString& ColumnLabelAt(int column) const { return columnLabels_[static_cast<std::size_t>(column)]; }

    // Changes whenever a number changes (not a label), so derived figures
    // such as the automatic value scale know when to look again.
    std::uint64_t ValueRevision() const { return valueRevision_; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row);
    }
    void Resize(int rows, int columns, bool forFill = false);
    void setSize(int rows, int columns, bool forFill);
    void RequireCurrentCell() const;

    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;
    int column_ = 0;
    void StoreRowLabel(int row, const char* utf8, qsizetype length);
    void RebuildRowLabelText(qsizetype room);

    // Both in huge pages of their own: a chart of many rows is filled
    // straight after its table is read, and its memory given back leaves
    // nothing in the heap that the next table's reading would stumble on.
    PlainArray<double, platform::ArrayRoom::HugePages> values_;  // column after column
    // Row labels are pieces of one UTF-8 text rather than a string each, so
    // a table of a million rows costs two allocations, not a million. A
    // label no longer than the one it replaces is written over it; a longer
    // one leaves the old piece unused, and the text is rebuilt when most of
    // it is. A fill may share its table's text here instead: the labels
    // are in it already, and sharing them copies nothing.
    PlainArray<LabelSlot, platform::ArrayRoom::HugePages> rowLabels_;
    QByteArray rowLabelText_;
    qsizetype usedLabelText_ = 0;
    std::vector<QString> columnLabels_;
    std::uint64_t valueRevision_ = 0;
};

// Reads a cell text as a number, blanks around it ignored: the plain form
// ("." as the decimal separator, no grouping), else the user's locale's
// form, else a decimal comma ("1250,5") whatever the locale. False for text
// that is none of these or not a finite number.
bool ParseCellNumber(const QString& text, double& value);

}  // namespace platform::chart
