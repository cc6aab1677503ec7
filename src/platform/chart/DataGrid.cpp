#include "platform/chart/DataGrid.h"

#include "platform/chart/ChartError.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::chart {

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool ParseCellNumber(const QString& text, double& value) {
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);  // "6,718" is no number here
        return c;
    }();
    bool ok = false;
    const double parsed = plain.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

DataGrid::DataGrid(ChangeSink* sink) : ChartPart(sink) {}

void DataGrid::Resize(int rows, int columns) {
    if (rows < 0 || columns < 0 || static_cast<std::int64_t>(rows) * columns > kMaxCells) ThrowInvalidValue();
    if (rows != rows_) {
        std::vector<double> values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), kNull);
        const int keptRows = std::min(rows, rows_);
        for (int c = 0; c < std::min(columns, columns_); ++c) {
            const auto from = values_.begin() + static_cast<std::ptrdiff_t>(Index(0, c));
            std::copy(from, from + keptRows, values.begin() + static_cast<std::ptrdiff_t>(c) * rows);
        }
        values_.swap(values);
    } else {
        values_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), kNull);
    }
    rowLabels_.resize(static_cast<std::size_t>(rows));
    columnLabels_.resize(static_cast<std::size_t>(columns));
    rows_ = rows;
    columns_ = columns;
    row_ = std::clamp(row_, std::min(1, rows), rows);
    column_ = std::clamp(column_, std::min(1, columns), columns);
    ++valueRevision_;
    Changed();
}

void DataGrid::SetRowCount(int rows) { Resize(rows, columns_); }

void DataGrid::SetColumnCount(int columns) { Resize(rows_, columns); }

void DataGrid::SetRow(int row) {
    if (row < 1 || row > rows_) ThrowInvalidValue();
    row_ = row;
}

void DataGrid::SetColumn(int column) {
    if (column < 1 || column > columns_) ThrowInvalidValue();
    column_ = column;
}

void DataGrid::RequireCurrentCell() const {
    if (row_ < 1 || column_ < 1) ThrowInvalidValue();
}

QString DataGrid::Data() const {
    RequireCurrentCell();
    const double value = Value(row_ - 1, column_ - 1);
    return std::isnan(value) ? QString() : QString::number(value, 'g', 15);
}

void DataGrid::SetData(const QString& text) {
    RequireCurrentCell();
    double value = kNull;
    if (!text.trimmed().isEmpty() && !ParseCellNumber(text, value)) ThrowInvalidValue();
    SetValue(row_ - 1, column_ - 1, value);
}

void DataGrid::SetValue(int row, int column, double value) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) ThrowInvalidValue();
    values_[Index(row, column)] = std::isfinite(value) ? value : kNull;
    ++valueRevision_;
    Changed();
}

QString DataGrid::RowLabel() const {
    if (row_ < 1) ThrowInvalidValue();
    return RowLabelAt(row_ - 1);
}

void DataGrid::SetRowLabel(const QString& label) {
    if (row_ < 1) ThrowInvalidValue();
    rowLabels_[static_cast<std::size_t>(row_ - 1)] = label;
    Changed();
}

QString DataGrid::ColumnLabel() const {
    if (column_ < 1) ThrowInvalidValue();
    return ColumnLabelAt(column_ - 1);
}

void DataGrid::SetColumnLabel(const QString& label) {
    if (column_ < 1) ThrowInvalidValue();
    columnLabels_[static_cast<std::size_t>(column_ - 1)] = label;
    Changed();
}

}  // namespace platform::chart
