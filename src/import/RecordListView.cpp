#include "import/RecordListView.h"

#include "platform/geometry/Units.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace import {

namespace {

// Rows a column is fitted to, around those in sight: as many as a table
// view reads, so a column takes the same width either way.
constexpr int kRowsMeasured = 1000;

}  // namespace

RecordListView::RecordListView(state::RecordListModel& model, QWidget* parent)
    : QAbstractItemView(parent), model_(model), header_(new QHeaderView(Qt::Horizontal, this)) {
    setModel(&model_);
    header_->setModel(&model_);
    // A list, not a grid: whole rows selected one at a time, nothing edited
    // in place.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Every row the height of a line of text beside its check box.
    QStyleOptionViewItem line;
    initViewItemOption(&line);
    line.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    line.text = QStringLiteral("Xg");
    rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this).height());
    // The header keeps the ordinary list look whatever colours the window
    // around it takes (a dark back colour would leave its texts unreadable).
    QPalette headerLook = header_->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::ButtonText, QPalette::Window, QPalette::WindowText})
        headerLook.setColor(role, QGuiApplication::palette().color(role));
    header_->setPalette(headerLook);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setHighlightSections(false);
    header_->setStretchLastSection(false);
    header_->setSectionsClickable(true);
    header_->setSectionsMovable(false);
    connect(header_, &QHeaderView::sectionClicked, this, [this](int section) {
        if (ColumnClick) ColumnClick(section + 1);
    });
    connect(header_, &QHeaderView::sectionHandleDoubleClicked, this, &RecordListView::resizeColumnToContents);
    // A column's new width shows at once, but while widths are set in bulk
    // (the header's updates held) only once at the end.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        if (!header_->updatesEnabled()) return;
        updateGeometries();
        viewport()->update();
    });
    connect(header_, &QHeaderView::sectionCountChanged, this, [this] { updateGeometries(); });
    connect(header_, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_, &QHeaderView::setOffset);
    // Columns come with the list's default width; only the few of another
    // width are sized one by one.
    header_->setDefaultSectionSize(platform::units::TwipsToPixels(state::RecordTable::kDefaultColumnWidth));
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(0, model_.ColumnCount() - 1); });
    connect(&model_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { applyColumnWidths(first, last); });
    for (const auto rowsMoved : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model_, rowsMoved, this, [this] { scheduleDelayedItemsLayout(); });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] { scheduleDelayedItemsLayout(); });
    applyColumnWidths(0, model_.ColumnCount() - 1);
}

// The header outlives this part of the view (its parent widget deletes it),
// and tells of its last geometry on its way out.
RecordListView::~RecordListView() { header_->disconnect(this); }

void RecordListView::applyColumnWidths(int first, int last) {
    // With the header's updates held, a width set costs the same for the
    // last of a hundred thousand columns as for the first: the header does
    // not look for every column's place after each.
    const bool updating = header_->updatesEnabled();
    header_->setUpdatesEnabled(false);
    for (int c = first; c <= last; ++c) {
        const int width = model_.Table().ColumnAt(c).width;
        if (width != state::RecordTable::kDefaultColumnWidth)
            header_->resizeSection(c, platform::units::TwipsToPixels(width));
    }
    header_->setUpdatesEnabled(updating);
    if (updating) {
        updateGeometries();
        viewport()->update();
    }
}

int RecordListView::columnWidth(int column) const { return header_->sectionSize(column); }

void RecordListView::setColumnWidth(int column, int width) { header_->resizeSection(column, width); }

void RecordListView::resizeColumnToContents(int column) {
    executeDelayedItemsLayout();
    header_->resizeSection(column, std::max(sizeHintForColumn(column), header_->sectionSizeHint(column)));
}

int RecordListView::sizeHintForColumn(int column) const {
    if (column < 0 || column >= model_.columnCount()) return -1;
    ensurePolished();
    const int rows = model_.rowCount();
    if (rows == 0) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int hint = 0;
    const auto measure = [&](int row) {
        const QModelIndex index = model_.index(row, column);
        hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
    };
    // The rows in sight (from the top when the list is not on screen), then
    // the rows around them, one above and one below in turn, up to as many
    // as a table view reads.
    int top = isVisible() ? firstRowInSight() : 0;
    int bottom = isVisible() ? std::min(rows - 1, rowAtY(viewport()->height())) : rows - 1;
    int measured = 0;
    int row = top;
    for (; row <= bottom && measured < kRowsMeasured; ++row, ++measured) measure(row);
    bottom = row - 1;
    while (measured < kRowsMeasured && (top > 0 || bottom < rows - 1)) {
        measure((measured % 2 && top > 0) || bottom == rows - 1 ? --top : ++bottom);
        ++measured;
    }
    return hint;
}

int RecordListView::firstRowInSight() const { return verticalScrollBar()->value(); }

int RecordListView::rowsInSight() const { return (viewport()->height() + rowHeight_ - 1) / rowHeight_; }

int RecordListView::rowAtY(int y) const { return firstRowInSight() + (y < 0 ? -1 - (-1 - y) / rowHeight_ : y / rowHeight_); }

QRect RecordListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != &model_) return {};
    // Far rows are clamped well outside the viewport, never overflowed.
    constexpr long long kFar = std::numeric_limits<int>::max() / 4;
    const long long y = std::clamp(static_cast<long long>(index.row() - firstRowInSight()) * rowHeight_, -kFar, kFar);
    return {header_->sectionViewportPosition(index.column()), static_cast<int>(y), header_->sectionSize(index.column()),
            rowHeight_};
}

void RecordListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != &model_) return;
    executeDelayedItemsLayout();
    const int wholeRows = std::max(1, viewport()->height() / rowHeight_);
    const int row = index.row();
    int first = firstRowInSight();
    switch (hint) {
    case EnsureVisible:
        if (row < first) first = row;
        else if (row >= first + wholeRows) first = row - wholeRows + 1;
        break;
    case PositionAtTop: first = row; break;
    case PositionAtBottom: first = row - wholeRows + 1; break;
    case PositionAtCenter: first = row - wholeRows / 2; break;
    }
    verticalScrollBar()->setValue(first);

    const int position = header_->sectionPosition(index.column());
    const int width = header_->sectionSize(index.column());
    const int seen = viewport()->width();
    if (hint == PositionAtCenter) {
        horizontalScrollBar()->setValue(position - std::max(0, (seen - width) / 2));
    } else if (position < header_->offset() || width > seen) {
        horizontalScrollBar()->setValue(position);
    } else if (position - header_->offset() + width > seen) {
        horizontalScrollBar()->setValue(position - seen + width);
    }
}

QModelIndex RecordListView::indexAt(const QPoint& point) const {
    const int row = rowAtY(point.y());
    const int column = header_->logicalIndexAt(point.x());
    if (row < 0 || row >= model_.rowCount() || column < 0) return {};
    return model_.index(row, column);
}

QModelIndex RecordListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model_.rowCount();
    const int columns = model_.columnCount();
    if (rows == 0 || columns == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model_.index(0, 0);
    int row = current.row();
    int column = current.column();
    switch (action) {
    case MoveUp: --row; break;
    case MoveDown: ++row; break;
    case MoveLeft:
    case MovePrevious: --column; break;
    case MoveRight:
    case MoveNext: ++column; break;
    case MovePageUp: row = rowAtY(visualRect(current).bottom() - viewport()->height()); break;
    case MovePageDown: row = rowAtY(visualRect(current).top() + viewport()->height()); break;
    // Home and End go to the row's first and last column; with Ctrl, to
    // the list's first and last row.
    case MoveHome:
        column = 0;
        if (modifiers & Qt::ControlModifier) row = 0;
        break;
    case MoveEnd:
        column = columns - 1;
        if (modifiers & Qt::ControlModifier) row = rows - 1;
        break;
    }
    return model_.index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1));
}

int RecordListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int RecordListView::verticalOffset() const {
    const long long offset = static_cast<long long>(firstRowInSight()) * rowHeight_;
    return static_cast<int>(std::min<long long>(offset, std::numeric_limits<int>::max()));
}

bool RecordListView::isIndexHidden(const QModelIndex&) const { return false; }

void RecordListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    const QModelIndex topLeft = indexAt(area.topLeft());
    const QModelIndex bottomRight = indexAt(area.bottomRight());
    if (!selectionModel() || !topLeft.isValid() || !bottomRight.isValid()) return;
    selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
}

QRegion RecordListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int first = firstRowInSight();
    const int last = first + rowsInSight();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.bottom() < first || range.top() > last) continue;
        const QRect left = visualRect(model_.index(std::max(range.top(), first), range.left()));
        const QRect right = visualRect(model_.index(std::min(range.bottom(), last), range.right()));
        region += left.united(right);
    }
    return region;
}

void RecordListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    // A selected row is highlighted whole, its check box included.
    option->showDecorationSelected = true;
}

void RecordListView::paintEvent(QPaintEvent* event) {
    const int rows = model_.rowCount();
    const int columns = model_.columnCount();
    if (rows == 0 || columns == 0) return;
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QRect dirty = event->rect();
    const int firstRow = std::max(0, rowAtY(dirty.top()));
    const int lastRow = std::min(rows - 1, rowAtY(dirty.bottom()));
    int firstColumn = header_->visualIndexAt(dirty.left());
    int lastColumn = header_->visualIndexAt(dirty.right());
    if (firstColumn < 0) firstColumn = 0;
    if (lastColumn < 0) lastColumn = columns - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int visual = firstColumn; visual <= lastColumn; ++visual) {
            const int column = header_->logicalIndex(visual);
            if (header_->isSectionHidden(column)) continue;
            const QModelIndex index = model_.index(row, column);
            QStyleOptionViewItem option = base;
            option.rect = visualRect(index);
            if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
            if (option.state & QStyle::State_Enabled) {
                const bool enabled = model_.flags(index) & Qt::ItemIsEnabled;
                if (!enabled) option.state &= ~QStyle::State_Enabled;
                option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
            }
            if (focused && index == current) option.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

void RecordListView::updateGeometries() {
    const int headerHeight = header_->isHidden() ? 0 : std::max(header_->minimumHeight(), header_->sizeHint().height());
    if (viewportMargins().top() != headerHeight) setViewportMargins(0, headerHeight, 0, 0);
    const QRect seen = viewport()->geometry();
    header_->setGeometry(seen.left(), seen.top() - headerHeight, seen.width(), headerHeight);

    const int wholeRows = std::max(1, seen.height() / rowHeight_);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(wholeRows);
    verticalScrollBar()->setRange(0, std::max(0, model_.rowCount() - wholeRows));

    const int width = header_->length();
    const int leftColumn = header_->visualIndexAt(0);
    const int rightColumn = header_->visualIndexAt(seen.width() - 1);
    const int columnsInSight = leftColumn < 0 ? 1 : (rightColumn < 0 ? header_->count() : rightColumn + 1) - leftColumn;
    horizontalScrollBar()->setSingleStep(std::max(seen.width() / (columnsInSight + 1), 2));
    horizontalScrollBar()->setPageStep(seen.width());
    horizontalScrollBar()->setRange(0, std::max(0, width - seen.width()));
    header_->setOffset(horizontalScrollBar()->value());

    QAbstractItemView::updateGeometries();

    // The scroll area shows or hides a bar for its new range only once
    // events are next handled; lay it out now, so the list shows its bars
    // as soon as it shows its rows (a picture taken at once included).
    const auto barOutOfStep = [this](QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return policy == Qt::ScrollBarAsNeeded && (bar->maximum() > bar->minimum()) != bar->isVisibleTo(this);
    };
    if (!layingOutBars_ && isVisible() &&
        (barOutOfStep(horizontalScrollBar(), horizontalScrollBarPolicy()) ||
         barOutOfStep(verticalScrollBar(), verticalScrollBarPolicy()))) {
        layingOutBars_ = true;
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &layout);
        layingOutBars_ = false;
    }
}

void RecordListView::scrollContentsBy(int dx, int dy) {
    if (dx != 0) header_->setOffset(horizontalScrollBar()->value());
    if (isRightToLeft()) dx = -dx;
    const long long pixels = static_cast<long long>(dy) * rowHeight_;
    if (std::abs(pixels) >= viewport()->height()) viewport()->update();
    else viewport()->scroll(dx, static_cast<int>(pixels));
}

}  // namespace import
