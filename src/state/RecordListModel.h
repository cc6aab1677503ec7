#pragma once
#include "state/RecordTable.h"

#include <QAbstractTableModel>

namespace state {

// The record list's rows for a list view: one check box per row, the item
// text in the first column, the sub-items after it. Every change of the
// table goes through here so the views follow. Row indices are 0-based;
// field 0 is the item text, field j sub-item j. The views are given a
// bounded part of each header and field (platform/widgets/ShownText.h);
// the table keeps them whole.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const RecordTable& Table() const { return table_; }
    // Replaces everything the list held.
    void Assign(RecordTable table);
    // Every row, then every column header, and the memory they took.
    void Clear();

    int AddColumn(const QString& text, const QString& key = QString(),
                  int widthTwips = RecordTable::kDefaultColumnWidth);
    qsizetype AddItem(const QString& text, const QString& key = QString());
    // Refused (error 380) for a sub-item at or beyond the column count.
    void SetSubItem(qsizetype row, int subItem, const QString& text);
    void SetChecked(qsizetype row, bool checked);
    void RemoveRow(qsizetype row);
    void RemoveUncheckedRows();

    int ColumnCount() const { return table_.ColumnCount(); }
    qsizetype RowCount() const { return table_.RowCount(); }
    QString ColumnText(int column) const { return table_.ColumnAt(column).text; }
    QString ItemText(qsizetype row) const { return table_.Field(row, 0); }
    QString SubItem(qsizetype row, int subItem) const { return table_.Field(row, subItem); }
    bool Checked(qsizetype row) const { return table_.Checked(row); }

    // The list's own ordering: off keeps rows in the order they came; on
    // orders them by the sort key (0 the item text, j sub-item j).
    void SetSorted(bool sorted);
    void SetSortKey(int key);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void sortIfOn();

    RecordTable table_;
    bool sorted_ = false;
    int sortKey_ = 0;
};

}  // namespace state
