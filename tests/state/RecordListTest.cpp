#include "platform/runtime/VbError.h"
#include "state/RecordListModel.h"
#include "state/RecordTable.h"

#include <gtest/gtest.h>

using namespace state;

TEST(RecordTable, ItemsSubItemsKeysAndTheSubItemLimit) {
    RecordTable t;
    t.AddColumn({"Name", "C1", 2000});
    t.AddColumn({"Sales", "C2", RecordTable::kDefaultColumnWidth});
    const qsizetype row = t.AddRow(QStringLiteral(" Acme "), QStringLiteral("A1"));
    t.SetField(row, 1, QStringLiteral("12"));
    EXPECT_EQ(t.Field(row, 0), QStringLiteral(" Acme "));
    EXPECT_EQ(t.Field(row, 1), QStringLiteral("12"));
    EXPECT_EQ(t.Key(row), QStringLiteral("A1"));
    EXPECT_FALSE(t.Checked(row));
    EXPECT_EQ(t.ColumnAt(0).width, 2000);

    // A sub-item at the column count is refused with the list's error 380.
    try {
        t.SetField(row, 2, QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.Number(), 380);
    }

    // Columns added after the row: the row takes the new field.
    t.AddColumn({"Year", QString(), RecordTable::kDefaultColumnWidth});
    t.SetField(row, 2, QStringLiteral("2007"));
    EXPECT_EQ(t.Field(row, 2), QStringLiteral("2007"));
    EXPECT_EQ(t.Field(row, 1), QStringLiteral("12"));
    EXPECT_EQ(t.Key(row), QStringLiteral("A1"));
    EXPECT_EQ(t.Key(t.AddRow(QStringLiteral("no key"))), QString());
    t.SetField(row, 1, QStringLiteral("13"));
    EXPECT_EQ(t.Field(row, 1), QStringLiteral("13"));
}

TEST(RecordTable, DroppingUntickedRowsAndSorting) {
    RecordTable t;
    t.AddColumn({"k", {}, 1440});
    t.AddColumn({"v", {}, 1440});
    const char* names[] = {"pear", "Apple", "fig", "apple"};
    for (int i = 0; i < 4; ++i) {
        const qsizetype r = t.AddRow(QString::fromLatin1(names[i]));
        t.SetField(r, 1, QString::number(i));
        t.SetChecked(r, i != 2);
    }
    t.SortByField(0);  // ignoring case, equal texts keep their order
    QStringList order;
    for (qsizetype r = 0; r < t.RowCount(); ++r) order << t.Field(r, 0) + t.Field(r, 1);
    EXPECT_EQ(order, (QStringList{"Apple1", "apple3", "fig2", "pear0"}));

    t.RemoveUncheckedRows();
    order.clear();
    for (qsizetype r = 0; r < t.RowCount(); ++r) order << t.Field(r, 0);
    EXPECT_EQ(order, (QStringList{"Apple", "apple", "pear"}));
    t.RemoveRow(0);
    EXPECT_EQ(t.Field(0, 0), QStringLiteral("apple"));
}

TEST(RecordListModel, CheckBoxesHeadersAndSortKey) {
    RecordListModel model;
    model.AddColumn(QStringLiteral("Country"));
    model.AddColumn(QStringLiteral("Year"));
    const qsizetype india = model.AddItem(QStringLiteral("India"));
    model.SetSubItem(india, 1, QStringLiteral("5"));
    model.SetChecked(india, true);
    const qsizetype chad = model.AddItem(QStringLiteral("Chad"));

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Year"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("5"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsUserCheckable);

    // The user ticks a row through the view.
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.Checked(chad));
    EXPECT_EQ(changed, 1);
    EXPECT_THROW(model.SetSubItem(chad, 2, QStringLiteral("x")), platform::VbError);

    // The sort key orders rows only while sorting is on.
    model.SetSortKey(0);
    EXPECT_EQ(model.ItemText(0), QStringLiteral("India"));
    model.SetSorted(true);
    EXPECT_EQ(model.ItemText(0), QStringLiteral("Chad"));

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}
