#include "platform/chart/DataGrid.h"

#include "platform/chart/ChartError.h"
#include "platform/memory/LargeBuffers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::chart {

namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();

void CheckSize(std::int64_t rows, std::int64_t columns) {
    if (rows < 0 || columns < 0 || rows * columns > DataGrid::kMaxCells) ThrowInvalidValue();
}

// `count` more elements at the end of `array`, set to `value` (or left
// for the caller to write when `value` is null).
template <typename T, platform::ArrayRoom Room>
void Grow(PlainArray<T, Room>& array, std::size_t count, const T* value) {
    if (count <= array.size()) {
        array.resize(count);
        return;
    }
    if (count > array.capacity()) {
        PlainArray<T, Room> grown;
        grown.reserve(count);
        if (array.size() != 0) std::copy(array.data(), array.data() + array.size(), grown.Extend(array.size()));
        array = std::move(grown);
    }
    T* added = array.Extend(count - array.size());
    if (value) std::fill(added, array.data() + count, *value);
}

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

void DataGrid::Resize(int rows, int columns, bool forFill) {
    CheckSize(rows, columns);
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    const double null = kNull;
    if (forFill) {
        values_.clear();
        Grow(values_, cells, static_cast<const double*>(nullptr));
    } else if (rows != rows_ || cells > values_.capacity()) {
        decltype(values_) values;
        Grow(values, cells, &null);
        const int keptRows = std::min(rows, rows_);
        for (int c = 0; c < std::min(columns, columns_); ++c) {
            const double* from = values_.data() + Index(0, c);
            std::copy(from, from + keptRows, values.data() + static_cast<std::ptrdiff_t>(c) * rows);
        }
        values_ = std::move(values);
    } else {
        Grow(values_, cells, &null);
    }
    const LabelSlot none{};
    if (forFill) {
        rowLabels_.clear();
        Grow(rowLabels_, static_cast<std::size_t>(rows), static_cast<const LabelSlot*>(nullptr));
        rowLabelText_.clear();
        usedLabelText_ = 0;
    } else {
        for (std::size_t r = static_cast<std::size_t>(rows); r < rowLabels_.size(); ++r)
            usedLabelText_ -= rowLabels_[r].length;
        Grow(rowLabels_, static_cast<std::size_t>(rows), &none);
    }
    if (usedLabelText_ == 0) rowLabelText_.clear();
    columnLabels_.resize(static_cast<std::size_t>(columns));
    rows_ = rows;
    columns_ = columns;
    row_ = std::clamp(row_, std::min(1, rows), rows);
    column_ = std::clamp(column_, std::min(1, columns), columns);
    ++valueRevision_;
    Changed();
}

void DataGrid::SetRowCount(int rows) { Resize(rows, columns_); }

void DataGrid::Empty() {
    // Given back whole, never read: a fill that stopped has written only
    // some of its cells and row labels, and the rest is memory nobody wrote.
    values_ = decltype(values_)();
    rowLabels_ = decltype(rowLabels_)();
    rowLabelText_ = QByteArray();
    usedLabelText_ = 0;
    columnLabels_ = std::vector<QString>();
    rows_ = columns_ = row_ = column_ = 0;
    ++valueRevision_;
    Changed();
}

void DataGrid::SetSize(int rows, int columns) { setSize(rows, columns, false); }

void DataGrid::SetSizeForFill(int rows, int columns) { setSize(rows, columns, true); }

void DataGrid::setSize(int rows, int columns, bool forFill) {
    CheckSize(rows, columns_);
    if (static_cast<std::int64_t>(rows) * columns > kMaxCells || columns < 0) {
        Resize(rows, columns_);
        ThrowInvalidValue();
    }
    Resize(rows, columns, forFill);
}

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

double* DataGrid::ColumnForWriting(int column) {
    if (column < 0 || column >= columns_) ThrowInvalidValue();
    ++valueRevision_;
    Changed();
    return values_.data() + Index(0, column);
}

QString DataGrid::RowLabelAt(int row) const {
    const LabelSlot slot = rowLabels_[static_cast<std::size_t>(row)];
    return slot.length == 0 ? QString() : QString::fromUtf8(rowLabelText_.constData() + slot.start, slot.length);
}

void DataGrid::ReserveRowLabelText(qsizetype bytes) {
    const qsizetype wanted = bytes;
    if (wanted <= rowLabelText_.capacity()) return;
    QByteArray text;
    text.reserve(wanted);
    platform::AdviseHugePages(text.data(), static_cast<std::size_t>(wanted));
    text.append(rowLabelText_);
    rowLabelText_ = std::move(text);
}

void DataGrid::ShareRowLabelText(const QByteArray& text, qsizetype labelBytes) {
    if (static_cast<quint64>(text.size()) > std::numeric_limits<std::uint32_t>::max()) ThrowInvalidValue();
    rowLabelText_ = text;
    usedLabelText_ = labelBytes;
    Changed();
}

void DataGrid::RebuildRowLabelText(qsizetype room) {
    QByteArray kept;
    kept.reserve(usedLabelText_ + room);
    for (std::size_t r = 0; r < rowLabels_.size(); ++r) {
        LabelSlot& other = rowLabels_[r];
        if (other.length == 0) continue;
        const auto start = static_cast<std::uint32_t>(kept.size());
        kept.append(rowLabelText_.constData() + other.start, other.length);
        other.start = start;
    }
    rowLabelText_ = std::move(kept);
}

void DataGrid::StoreRowLabel(int row, const char* text, qsizetype length) {
    LabelSlot& slot = rowLabels_[static_cast<std::size_t>(row)];
    usedLabelText_ -= slot.length;
    if (length == 0) {
        slot = LabelSlot{};
        return;
    }
    // A text shared with the table a fill read is not the grid's to write.
    const bool shared = !rowLabelText_.isDetached();
    if (!shared && length <= static_cast<qsizetype>(slot.length)) {
        // No longer than the label it replaces: written over it.
        std::copy(text, text + length, rowLabelText_.data() + slot.start);
        slot.length = static_cast<std::uint32_t>(length);
        usedLabelText_ += length;
        return;
    }
    slot = LabelSlot{};
    // A shared or mostly unused text is rebuilt from the labels still set.
    if (shared || (rowLabelText_.size() > 4096 && usedLabelText_ < rowLabelText_.size() / 4)) RebuildRowLabelText(length);
    if (rowLabelText_.size() + length > std::numeric_limits<std::uint32_t>::max()) ThrowInvalidValue();
    slot = LabelSlot{static_cast<std::uint32_t>(rowLabelText_.size()), static_cast<std::uint32_t>(length)};
    rowLabelText_.append(text, length);
    usedLabelText_ += length;
}

void DataGrid::SetRowLabelAt(int row, std::string_view utf8) {
    if (row < 0 || row >= rows_) ThrowInvalidValue();
    StoreRowLabel(row, utf8.data(), static_cast<qsizetype>(utf8.size()));
    Changed();
}

QString DataGrid::RowLabel() const {
    if (row_ < 1) ThrowInvalidValue();
    return RowLabelAt(row_ - 1);
}

void DataGrid::SetRowLabel(const QString& label) {
    if (row_ < 1) ThrowInvalidValue();
    const QByteArray utf8 = label.toUtf8();
    StoreRowLabel(row_ - 1, utf8.constData(), utf8.size());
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
