#include "import/RecordListView.h"

#include "platform/geometry/Units.h"

#include <QGuiApplication>
#include <QHeaderView>

namespace import {

RecordListView::RecordListView(state::RecordListModel& model, QWidget* parent) : QTreeView(parent), model_(model) {
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header keeps the ordinary list look whatever colours the window
    // around it takes (a dark back colour would leave its texts unreadable).
    QPalette headerLook = header()->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText})
        headerLook.setColor(role, QGuiApplication::palette().color(role));
    header()->setPalette(headerLook);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (ColumnClick) ColumnClick(section + 1);
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, &RecordListView::applyColumnWidths);
    connect(&model_, &QAbstractItemModel::columnsInserted, this, &RecordListView::applyColumnWidths);
    applyColumnWidths();
}

void RecordListView::applyColumnWidths() {
    for (int c = 0; c < model_.ColumnCount(); ++c)
        setColumnWidth(c, platform::units::TwipsToPixels(model_.Table().ColumnAt(c).width));
}

}  // namespace import
