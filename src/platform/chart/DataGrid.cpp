#include "platform/chart/DataGrid.h"

#include "platform/chart/ChartError.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::chart {

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

bool Finite(double parsed, bool ok, double& value) {
    if (!ok || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// "." as the decimal separator, no grouping: a figure written this way
// reads the same on every machine.
bool ReadPlain(QStringView cell, double& value) {
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double parsed = plain.toDouble(cell, &ok);
    return Finite(parsed, ok, value);
}

// The user's own way of writing figures: their decimal separator and
// their grouping ("1,250.5" in English, "1.250,5" in German).
bool ReadInUserLocale(QStringView cell, double& value) {
    bool ok = false;
    const double parsed = QLocale().toDouble(cell, &ok);
    return Finite(parsed, ok, value);
}

// A sign, digits, one comma, digits and nothing else: the decimal comma of
// a file made on a machine set to another language ("1250,5", "-0,25").
// `grouped` tells a text that could also be a whole number with its
// thousands grouped ("1,250", "-12,500").
bool ReadDecimalComma(QStringView cell, double& value, bool& grouped) {
    const bool negative = cell.startsWith(u'-');
    if (negative || cell.startsWith(u'+')) cell = cell.mid(1);
    const qsizetype comma = cell.indexOf(u',');
    char text[64];
    if (comma < 1 || comma == cell.size() - 1 || cell.size() >= static_cast<qsizetype>(sizeof text) - 1) return false;
    char* out = text;
    if (negative) *out++ = '-';
    for (qsizetype k = 0; k < cell.size(); ++k) {
        const char16_t c = cell[k].unicode();
        if (k == comma) {
            *out++ = '.';
        } else if (c >= u'0' && c <= u'9') {
            *out++ = static_cast<char>(c);
        } else {
            return false;
        }
    }
    double parsed = 0;
    const auto [stop, error] = std::from_chars(text, out, parsed);
    if (!Finite(parsed, error == std::errc() && stop == out, value)) return false;
    grouped = comma <= 3 && cell.size() - comma - 1 == 3;
    return true;
}

}  // namespace

bool ParseCellNumber(const QString& text, double& value) {
    const QStringView cell = QStringView(text).trimmed();
    if (cell.isEmpty()) return false;
    // A comma between digits is a decimal comma in every locale, unless the
    // user's own locale groups thousands with it and the text is grouped
    // that way. Found first, without asking the locale, as such files hold
    // little else.
    double comma = 0;
    bool grouped = false;
    if (ReadDecimalComma(cell, comma, grouped)) {
        if (grouped && ReadInUserLocale(cell, value)) return true;
        value = comma;
        return true;
    }
    // The plain reading comes before the locale's, so a text that reads
    // both ways ("1.250" in German) keeps the value it always had.
    return ReadPlain(cell, value) || ReadInUserLocale(cell, value);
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
