#include "state/RecordListModel.h"

#include "platform/widgets/ShownText.h"

#include <limits>

namespace state {

void RecordListModel::Assign(RecordTable table) {
    beginResetModel();
    table_ = std::move(table);
    sortIfOn();
    endResetModel();
}

void RecordListModel::Clear() {
    beginResetModel();
    // A new table, not the old one emptied: the memory of its rows goes too
    // (emptied, a table keeps the room its rows took, which for a large file
    // is most of the file's size again).
    table_ = RecordTable();
    endResetModel();
}

int RecordListModel::AddColumn(const QString& text, const QString& key, int widthTwips) {
    const int column = ColumnCount();
    beginInsertColumns(QModelIndex(), column, column);
    table_.AddColumn({text, key, widthTwips});
    endInsertColumns();
    return column;
}

qsizetype RecordListModel::AddItem(const QString& text, const QString& key) {
    const auto row = static_cast<int>(std::min<qsizetype>(RowCount(), std::numeric_limits<int>::max()));
    beginInsertRows(QModelIndex(), row, row);
    const qsizetype added = table_.AddRow(text, key);
    endInsertRows();
    return added;
}

void RecordListModel::SetSubItem(qsizetype row, int subItem, const QString& text) {
    table_.SetField(row, subItem < 1 ? -1 : subItem, text);
    const QModelIndex cell = index(static_cast<int>(row), subItem);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void RecordListModel::SetChecked(qsizetype row, bool checked) {
    table_.SetChecked(row, checked);
    const QModelIndex cell = index(static_cast<int>(row), 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void RecordListModel::RemoveRow(qsizetype row) {
    beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    table_.RemoveRow(row);
    endRemoveRows();
}

void RecordListModel::RemoveUncheckedRows() {
    // With every row ticked nothing goes, and the views need not start over.
    if (!table_.AnyUnchecked()) return;
    beginResetModel();
    table_.RemoveUncheckedRows();
    endResetModel();
}

void RecordListModel::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted_) return;
    beginResetModel();
    sortIfOn();
    endResetModel();
}

void RecordListModel::SetSortKey(int key) {
    sortKey_ = key;
    if (sorted_) SetSorted(true);
}

void RecordListModel::sortIfOn() {
    if (sorted_) table_.SortByField(sortKey_);
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(std::min<qsizetype>(RowCount(), std::numeric_limits<int>::max()));
}

int RecordListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // A bounded part of the field: laid out and painted whole, a field of a
    // gigabyte would take the machine's memory.
    if (role == Qt::DisplayRole) return platform::ShownText(table_.FieldBytes(index.row(), index.column()));
    if (role == Qt::CheckStateRole && index.column() == 0)
        return table_.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool RecordListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0) return false;
    SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= ColumnCount()) return {};
    return platform::ShownText(table_.ColumnAt(section).text);
}

}  // namespace state
