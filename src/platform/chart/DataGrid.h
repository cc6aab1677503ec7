#pragma once
#include "platform/chart/ChangeSink.h"

#include <QString>
#include <cstdint>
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
    const QString& RowLabelAt(int row) const { return rowLabels_[static_cast<std::size_t>(row)]; }
    const QString& ColumnLabelAt(int column) const { return columnLabels_[static_cast<std::size_t>(column)]; }

    // Changes whenever a number changes (not a label), so derived figures
    // such as the automatic value scale know when to look again.
    std::uint64_t ValueRevision() const { return valueRevision_; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row);
    }
    void Resize(int rows, int columns);
    void RequireCurrentCell() const;

    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;
    int column_ = 0;
    std::vector<double> values_;  // column after column
    std::vector<QString> rowLabels_;
    std::vector<QString> columnLabels_;
    std::uint64_t valueRevision_ = 0;
};

// Reads a cell text as a number, blanks around it ignored: the plain form
// ("." as the decimal separator, no grouping), else the user's locale's
// form, else a decimal comma ("1250,5") whatever the locale. False for text
// that is none of these or not a finite number.
bool ParseCellNumber(const QString& text, double& value);

}  // namespace platform::chart
