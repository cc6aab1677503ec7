#include "import/RecordListView.h"

#include "platform/geometry/Units.h"

#include <QGuiApplication>
#include <QHeaderView>

namespace import {

RecordListView::RecordListView(state::RecordListModel& model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(&model_);
    // A list, not a grid: no lines between cells, no row numbers, whole
    // rows selected one at a time.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Every row the height of a line of text beside its check box, fixed,
    // so the view never measures rows one by one.
    QStyleOptionViewItem line;
    initViewItemOption(&line);
    line.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    line.text = QStringLiteral("Xg");
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this).height());
    // The header keeps the ordinary list look whatever colours the window
    // around it takes (a dark back colour would leave its texts unreadable).
    QPalette headerLook = horizontalHeader()->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText})
        headerLook.setColor(role, QGuiApplication::palette().color(role));
    horizontalHeader()->setPalette(headerLook);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (ColumnClick) ColumnClick(section + 1);
    });
    // Columns come with the list's default width; only the few of another
    // width are sized one by one.
    horizontalHeader()->setDefaultSectionSize(platform::units::TwipsToPixels(state::RecordTable::kDefaultColumnWidth));
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(0, model_.ColumnCount() - 1); });
    connect(&model_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { applyColumnWidths(first, last); });
    applyColumnWidths(0, model_.ColumnCount() - 1);
}

void RecordListView::applyColumnWidths(int first, int last) {
    // With the header's updates held, a width set costs the same for the
    // last of a hundred thousand columns as for the first: the header does
    // not look for every column's place after each.
    QHeaderView& header = *horizontalHeader();
    const bool updating = header.updatesEnabled();
    header.setUpdatesEnabled(false);
    for (int c = first; c <= last; ++c) {
        const int width = model_.Table().ColumnAt(c).width;
        if (width != state::RecordTable::kDefaultColumnWidth)
            header.resizeSection(c, platform::units::TwipsToPixels(width));
    }
    header.setUpdatesEnabled(updating);
}

}  // namespace import
