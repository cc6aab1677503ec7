/*
 * Lets a Qt table view show the manual grid without copying it: sizes and cells are read through
 * the grid reference on request, so the grid must outlive the model.
 */
#include "import/ManualGridModel.h"

#include <QColor>
#include <QFont>

namespace import {

// The model reset makes attached views drop what they hold and ask again for sizes and cells.
void ManualGridModel::Refresh() {
    beginResetModel();
    endResetModel();
}

// Leaves out the fixed row, so 11 grid rows show as 10. Cells have no children, hence 0 under a
// valid parent.
int ManualGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows() - 1; }
int ManualGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols() - 1; }

QVariant ManualGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (role == Qt::DisplayRole) return grid_.Text(row, col);
    if (role == Qt::BackgroundRole) return QColor(Qt::white);
    if (role == Qt::FontRole && grid_.Bold(row, col)) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant ManualGridModel::headerData(int, Qt::Orientation, int role) const {
    // The fixed row and column carry no text.
    return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
}

}  // namespace import
