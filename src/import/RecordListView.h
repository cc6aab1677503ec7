#pragma once
#include "state/RecordListModel.h"

#include <QTableView>
#include <functional>

namespace import {

// The record list control: a report-style list with a check box per row,
// drawn from the model it is given. Every row has one height and the view
// keeps nothing per row, so a list of a million rows shows and scrolls as
// soon and as smoothly as a short one: only the visible rows are ever read.
class RecordListView : public QTableView {
    Q_OBJECT
public:
    explicit RecordListView(state::RecordListModel& model, QWidget* parent = nullptr);

    state::RecordListModel& Records() { return model_; }
    const state::RecordListModel& Records() const { return model_; }

    // A click on a column header, with the header's 1-based index.
    std::function<void(int)> ColumnClick;

private:
    void applyColumnWidths(int first, int last);

    state::RecordListModel& model_;
};

}  // namespace import
