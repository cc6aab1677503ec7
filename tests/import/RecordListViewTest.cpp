/*
 * Drives a record list view with real key presses and mouse clicks and checks where it paints,
 * which row is current and what its model records. The fixture fills a table, moves it into the
 * model and shows the view before each test, so layout and scroll ranges exist when rectangles are
 * asked for. One test follows the keyboard through the list and back, then empties the model. The
 * other ticks, selects and clicks a column header, then fits a column and saves a picture.
 */
#include "import/RecordListView.h"

#include "platform/geometry/Units.h"
#include "state/RecordListModel.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

constexpr int kRows = 20000;

// A list of kRows rows of three columns, the second of another width,
// shown in a small window.
class RecordListViewTest : public testing::Test {
protected:
    void SetUp() override {
        state::RecordTable table;
        table.AddColumn({QStringLiteral("Item"), {}, state::RecordTable::kDefaultColumnWidth});
        table.AddColumn({QStringLiteral("Value"), {}, 2 * state::RecordTable::kDefaultColumnWidth});
        table.AddColumn({QStringLiteral("Note"), {}, state::RecordTable::kDefaultColumnWidth});
        for (int r = 0; r < kRows; ++r) {
            // Row r holds "item r", 7 * r and a note that is long only when r divides by 3: rows 0
            // and 3 get the long text, rows 1 and 2 get "plain".
            const qsizetype row = table.AddRow(QStringLiteral("item %1").arg(r));
            table.SetField(row, 1, QString::number(r * 7));
            table.SetField(row, 2, r % 3 ? QStringLiteral("plain") : QStringLiteral("a longer note of row %1").arg(r));
        }
        model.Assign(std::move(table));
        view.resize(420, 260);
        view.show();
        // Lets the show and resize events run, as the rectangles and scroll bar values read later
        // depend on a finished layout.
        QApplication::processEvents();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        testing_support::TypeKey(view, key, modifiers);
    }

    void click(QWidget* widget, QPoint at) { testing_support::ClickWithMouse(*widget, at); }

    // Declared before the view, which is built on it; members are destroyed in reverse order, so
    // the model also outlives the view.
    state::RecordListModel model;
    import::RecordListView view{model};
};

TEST_F(RecordListViewTest, RowsHaveOneHeightAndAreFoundWhereTheyArePainted) {
    const QRect first = view.visualRect(model.index(0, 0));
    ASSERT_GT(first.height(), 0);
    EXPECT_EQ(first.top(), 0);
    // Holds only if the five rows above are all as high as row 0, whose top was just found to be
    // 0.
    EXPECT_EQ(view.visualRect(model.index(5, 1)).top(), 5 * first.height());
    EXPECT_EQ(view.visualRect(model.index(5, 1)).left(), first.width());
    EXPECT_EQ(view.columnWidth(1), platform::units::TwipsToPixels(2 * state::RecordTable::kDefaultColumnWidth));

    // Keys move the one selected row and keep it in sight, down to the last.
    view.setCurrentIndex(model.index(0, 0));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(view.currentIndex().row(), 2);
    // End alone moves along the row to the last column, 2, and leaves row 2 current; only with
    // Control does it go to row 19999.
    press(Qt::Key_End);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.currentIndex().column(), 2);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.currentIndex().row(), kRows - 1);
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), kRows - 1);
    const QRect last = view.visualRect(view.currentIndex());
    EXPECT_TRUE(view.viewport()->rect().contains(last)) << last.top() << " in " << view.viewport()->height();
    EXPECT_EQ(view.indexAt(last.center()), view.currentIndex());
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    press(Qt::Key_PageUp);
    const int up = view.currentIndex().row();
    // A step of one row would give 19998, which fails this check, so the key has to move by more
    // than that.
    EXPECT_LT(up, kRows - 2);
    EXPECT_EQ(view.indexAt(view.visualRect(view.currentIndex()).center()).row(), up);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(view.currentIndex().column(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);

    // Below the last row there is none.
    model.Clear();
    // Lets the view catch up with the emptied model; the point asked for next lay inside row 0
    // before.
    QApplication::processEvents();
    EXPECT_FALSE(view.indexAt(QPoint(4, 4)).isValid());
}

TEST_F(RecordListViewTest, ClicksTickRowsSelectThemAndReportColumns) {
    // The tick box of row 3.
    const QModelIndex item = model.index(3, 0);
    // The style works out the tick box from this option alone: without the check indicator feature
    // it has no box to place, and the click would miss.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    click(view.viewport(), box.center());
    EXPECT_TRUE(model.Checked(3));
    EXPECT_FALSE(model.Checked(2));
    // A click in column 2 makes row 4 current but must leave its tick as it was.
    click(view.viewport(), view.visualRect(model.index(4, 2)).center());
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_FALSE(model.Checked(4));

    // Columns are reported counting from 1, so a click on section 1 gives 2, and a 0 left here
    // would show that the callback never ran.
    int clicked = 0;
    view.ColumnClick = [&clicked](int column) { clicked = column; };
    QHeaderView* header = view.horizontalHeader();
    click(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicked, 2);

    // A column fitted to its texts takes the widest of the rows in sight.
    view.resizeColumnToContents(2);
    // Row 0 is in sight and has a long note, so the fitted width must exceed the bare text by some
    // margin.
    const int fitted = view.columnWidth(2);
    EXPECT_GT(fitted, view.fontMetrics().horizontalAdvance(QStringLiteral("a longer note of row 0")));
    EXPECT_EQ(view.visualRect(model.index(0, 2)).width(), fitted);
    view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    testing_support::SaveScreenshot(view, QStringLiteral("record_list"));
}

}  // namespace
