#pragma once
#include <QtGlobal>
#include <vector>

namespace platform::data {

// How many rows the next block of a result fetched in blocks (from the
// program's own cursor on PostgreSQL, each block taken whole by the driver)
// holds, so that a block holds no more than a small share of the memory
// budget beside the rows already counted, however wide the rows.
//
// Where a column's type fixes its width (numbers, dates, times) the
// description bounds its values. Text, binary and every other type are
// described with the driver's own guess (PostgreSQL's reports 8190 or 255
// characters for unbounded text, whatever it holds, and nothing for
// binary), so their width is learnt from the values as they come: the
// first block holds one row, a block at most twice the rows read before
// it, and never more rows than the widest value seen of each column fits
// in the share. A value wider than any before lowers the following blocks
// at once.
class FetchBlock {
public:
    // The most rows in a block: more saves no time worth having.
    static constexpr qint64 kMostRows = 1000;

    // The characters the widest value of a column of this ODBC type and
    // described size takes, or 0 where the values tell (see above).
    static qint64 FixedWidth(short sqlType, qint64 describedSize);

    // Each column's fixed width (0 where the values tell), and the budget.
    FetchBlock(std::vector<qint64> fixedWidths, qint64 budget);

    // The rows of the next block, from 1 to kMostRows.
    qint64 Rows() const { return rows_; }

    // A value read: its column (from 0) and its characters.
    void Saw(int column, qint64 characters);
    // At each row's end.
    void EndRow();

private:
    void Choose();

    std::vector<qint64> widest_;  // characters, as described or seen
    qint64 share_;
    bool learns_ = false;  // a column's width comes from its values
    qint64 rowsRead_ = 0;
    qint64 rows_ = 1;
};

}  // namespace platform::data
