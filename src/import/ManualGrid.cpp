#include "import/ManualGrid.h"

#include <algorithm>

namespace import {

namespace {
constexpr int kMinimum = 2;  // the fixed row or column and one more

// A cell as a field of the written files. The CSV reader takes a field
// that begins with a double quote as quoted, so such a text goes quoted
// (inner quotes doubled) to come back as typed; every other text is
// written as it stands.
QString csvField(const QString& text) {
    if (!text.startsWith(QLatin1Char('"'))) return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}  // namespace

ManualGrid::ManualGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

void ManualGrid::resize(int rows, int cols) {
    rows = std::max(rows, kMinimum);
    cols = std::max(cols, kMinimum);
    std::vector<Cell> cells(static_cast<size_t>(rows * cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) cells[static_cast<size_t>(r * cols + c)] = cell(r, c);
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    row_ = std::min(row_, rows_ - 1);
    col_ = std::min(col_, cols_ - 1);
}

void ManualGrid::SetRows(int rows) { resize(rows, cols_); }
void ManualGrid::SetCols(int cols) { resize(rows_, cols); }

QString ManualGrid::Text(int row, int col) const { return cell(row, col).text; }
void ManualGrid::SetText(int row, int col, const QString& text) { cell(row, col).text = text; }
bool ManualGrid::Bold(int row, int col) const { return cell(row, col).bold; }

void ManualGrid::SetCurrent(int row, int col) {
    row_ = std::clamp(row, 1, rows_ - 1);
    col_ = std::clamp(col, 1, cols_ - 1);
}

bool ManualGrid::Enter(const QString& text) {
    if (text.isEmpty()) return false;
    Cell& c = cell(row_, col_);
    c.text = text;
    if (row_ == 1) c.bold = true;
    if (row_ >= rows_ - 1) SetRows(rows_ + 1);
    ++row_;
    return true;
}

bool ManualGrid::ColumnComplete(int col) const {
    int labels = 0;
    for (int r = 1; r <= row_; ++r)
        if (filled(r, 1)) ++labels;
    for (int r = 1; r <= labels; ++r)
        if (!filled(r, col)) return false;
    return true;
}

QStringList ManualGrid::CsvLines() const {
    QStringList lines;
    for (int r = 1; r <= row_; ++r) {
        if (r > 1 && !filled(r, 1)) continue;
        QStringList fields;
        bool any = false;
        for (int c = 1; c <= col_; ++c) {
            fields << csvField(Text(r, c));
            any = any || filled(r, c);
        }
        if (any) lines << fields.join(QLatin1Char(','));
    }
    lines << QString();
    return lines;
}

std::optional<state::RecordTable> ManualGrid::ToRecordTable() const {
    state::RecordTable table;
    int named = 0;
    for (int c = 1; c <= col_; ++c) {
        if (filled(1, c)) {
            if (named != c - 1) return std::nullopt;  // a name after an empty one
            table.AddColumn({Text(1, c), QString(), state::RecordTable::kDefaultColumnWidth});
            ++named;
        }
    }
    for (int c = named + 1; c <= col_; ++c)
        for (int r = 2; r <= row_; ++r)
            if (c > 1 && filled(r, c)) return std::nullopt;  // a value without a column
    for (int r = 2; r <= row_; ++r) {
        if (!filled(r, 1)) continue;
        const qsizetype row = table.AddRow(Text(r, 1));
        for (int c = 2; c <= named; ++c) {
            if (!filled(r, c)) continue;
            table.SetField(row, c - 1, Text(r, c));
            table.SetChecked(row, true);
        }
    }
    return table;
}

}  // namespace import
