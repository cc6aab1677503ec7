#pragma once
#include "state/RecordTable.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace import {

// The hand-typed table: a grid of text cells whose row 0 and column 0 are
// fixed headers. Row 1 holds the column names, column 1 the row labels, the
// rest the values. Readers and writers take the block from row 1 and column
// 1 to the current cell (not the grid's size).
class ManualGrid {
public:
    ManualGrid(int rows = 5, int cols = 5);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Growing adds empty cells; shrinking drops the last rows or columns and
    // keeps the current cell inside the grid.
    void SetRows(int rows);
    void SetCols(int cols);

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    bool Bold(int row, int col) const;

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetCurrent(int row, int col);

    // The Enter of the edit box: writes the text into the current cell (bold
    // in row 1), adds a row when the cell is on the last one, and moves one
    // row down. An empty text writes and moves nothing (false).
    bool Enter(const QString& text);

    // Whether `col` is filled for every row from 1 to the number of labels
    // in the block (true when there are none).
    bool ColumnComplete(int col) const;

    // The block as comma-separated lines: every cell of a row, an empty
    // cell as an empty field; all-empty rows and value rows without a label
    // left out; one empty line at the end. A text that begins with a double
    // quote is quoted, so that the CSV reader gives it back as typed.
    QStringList CsvLines() const;

    // The block as the record list: the named columns, then one row per
    // labelled grid row with its values (ticked when it has any). Nothing
    // when a value or a later name stands in a column without a name.
    std::optional<state::RecordTable> ToRecordTable() const;

private:
    struct Cell {
        QString text;
        bool bold = false;
    };
    const Cell& cell(int row, int col) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    Cell& cell(int row, int col) { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    bool filled(int row, int col) const { return !cell(row, col).text.isEmpty(); }
    void resize(int rows, int cols);

    int rows_;
    int cols_;
    int row_ = 1;
    int col_ = 1;
    std::vector<Cell> cells_;
};

}  // namespace import
