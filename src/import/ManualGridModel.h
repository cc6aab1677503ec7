#pragma once
#include "import/ManualGrid.h"

#include <QAbstractTableModel>

namespace import {

// The manual grid's cells for a table view: view row i, column j show grid
// cell (i + 1, j + 1); the grid's fixed row and column are the view's
// headers.
class ManualGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ManualGridModel(ManualGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    // After the grid changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ManualGrid& grid_;
};

}  // namespace import
