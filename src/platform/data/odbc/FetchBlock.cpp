#include "platform/data/odbc/FetchBlock.h"

#include <sql.h>
#include <sqlext.h>

namespace platform::data {
namespace {

// The share of the budget one block may hold.
constexpr qint64 kBudgetShares = 16;
// What a block holds of a value: its text as the server sent it (up to
// three bytes a character) twice while the driver takes the block in, its
// own copy and the network library's, and the room around each.
constexpr qint64 kBytesPerCharacter = 6;
constexpr qint64 kValueRoom = 64;

}  // namespace

qint64 FetchBlock::FixedWidth(short sqlType, qint64 describedSize) {
    switch (sqlType) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_GUID:
        // A number's text may take a sign, a point and an exponent beyond its digits.
        return qMax<qint64>(describedSize, 0) + 8;
    default:
        return 0;
    }
}

FetchBlock::FetchBlock(std::vector<qint64> fixedWidths, qint64 budget)
    : widest_(std::move(fixedWidths)), share_(qMax<qint64>(budget / kBudgetShares, 1)) {
    for (const qint64 width : widest_)
        if (width <= 0) learns_ = true;
    Choose();
}

void FetchBlock::Saw(int column, qint64 characters) {
    if (column >= 0 && size_t(column) < widest_.size() && characters > widest_[size_t(column)])
        widest_[size_t(column)] = characters;
}

void FetchBlock::EndRow() {
    ++rowsRead_;
    Choose();
}

void FetchBlock::Choose() {
    qint64 rowBytes = 1;
    for (const qint64 width : widest_) rowBytes += kValueRoom + kBytesPerCharacter * width;
    qint64 rows = qBound<qint64>(1, share_ / rowBytes, kMostRows);
    if (learns_) rows = qMin(rows, qMax<qint64>(1, 2 * rowsRead_));
    rows_ = rows;
}

}  // namespace platform::data
