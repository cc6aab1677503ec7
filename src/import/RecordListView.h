#pragma once
#include "state/RecordListModel.h"

#include <QAbstractItemView>
#include <functional>

class QHeaderView;

namespace import {

// The record list control: a report-style list with a check box per row,
// drawn from the model it is given. Every row has one height, so a row's
// place is its index times that height and the view keeps nothing per row
// (a table view's row header would hold a section for each): a list of a
// million rows shows and scrolls as soon and as smoothly as a short one,
// and only the rows in sight are ever read. Columns are the header's.
class RecordListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit RecordListView(state::RecordListModel& model, QWidget* parent = nullptr);
    ~RecordListView() override;

    state::RecordListModel& Records() { return model_; }
    const state::RecordListModel& Records() const { return model_; }

    // A click on a column header, with the header's 1-based index.
    std::function<void(int)> ColumnClick;

    QHeaderView* horizontalHeader() const { return header_; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Fits the column to its header and the rows in sight.
    void resizeColumnToContents(int column);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForColumn(int column) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyColumnWidths(int first, int last);
    // The rows in sight (the last one perhaps in part).
    int rowsInSight() const;
    int firstRowInSight() const;
    int rowAtY(int y) const;

    state::RecordListModel& model_;
    QHeaderView* header_ = nullptr;
    int rowHeight_ = 1;
    bool layingOutBars_ = false;
};

}  // namespace import
