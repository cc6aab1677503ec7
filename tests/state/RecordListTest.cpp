#include "platform/runtime/VbError.h"
#include "state/RecordListModel.h"
#include "state/RecordTable.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <vector>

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

    // Many rows, ticked and not, removed, sorted and dropped: each keeps
    // its own tick.
    RecordTable many;
    many.AddColumn({"k", {}, 1440});
    std::vector<std::pair<QString, bool>> rows;
    for (int i = 0; i < 150; ++i) {
        rows.emplace_back(QString::number((i * 37) % 150), i % 3 != 0 && i != 64);
        const qsizetype r = many.AddRow(rows.back().first);
        many.SetChecked(r, rows.back().second);
    }
    const auto expectRows = [&many, &rows] {
        ASSERT_EQ(many.RowCount(), static_cast<qsizetype>(rows.size()));
        for (qsizetype r = 0; r < many.RowCount(); ++r) {
            EXPECT_EQ(many.Field(r, 0), rows[static_cast<size_t>(r)].first) << r;
            EXPECT_EQ(many.Checked(r), rows[static_cast<size_t>(r)].second) << r;
        }
    };
    for (const int gone : {64, 63, 0, 140, 100}) {
        many.RemoveRow(gone);
        rows.erase(rows.begin() + gone);
    }
    expectRows();
    many.SortByField(0);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    expectRows();
    EXPECT_TRUE(many.AnyUnchecked());
    many.RemoveUncheckedRows();
    std::erase_if(rows, [](const auto& row) { return !row.second; });
    expectRows();
    EXPECT_FALSE(many.AnyUnchecked());
}

namespace {

// A table of three columns over a text store of `size` bytes (untouched
// memory of its own, none of it written but the records below), with a
// record "ab,c,def" written at each of `starts` and read as a row, through
// the reader's one-thread road or through a writer of the parallel one.
struct TableOverStore {
    RecordTable table;
    void* store;
    size_t size;
    TableOverStore(size_t bytes, const std::vector<size_t>& starts, bool parallel) : size(bytes) {
        store = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        EXPECT_NE(store, MAP_FAILED);
        for (const size_t start : starts) std::memcpy(static_cast<char*>(store) + start, "ab,c,def", 8);
        table.AdoptText(QByteArray::fromRawData(static_cast<const char*>(store), static_cast<qsizetype>(size)));
        for (const char* name : {"one", "two", "three"}) table.AddColumn({QString::fromLatin1(name), {}, 1440});
        table.SetFieldGap(1);
        const auto fields = [](size_t start) {
            const auto at = static_cast<uint32_t>(start);
            return std::vector<RecordTable::Slot>{{at, 2}, {at + 3, 1}, {at + 5, 3}};
        };
        if (!parallel) {
            for (const size_t start : starts) table.AddRowFields(fields(start).data(), 3, true);
            return;
        }
        table.AddRowsToWrite(starts.size());
        RecordTable::RowWriter writer(table, 0, starts.size());
        for (const size_t start : starts) writer.AddRowFields(fields(start).data(), 3, true);
        EXPECT_TRUE(writer.Filled());
        table.JoinWide(writer, table.AddSlotsToJoin(writer.SlotCount()));
    }
    ~TableOverStore() {
        table.Clear();
        ::munmap(store, size);
    }
};

}  // namespace

// A row costs the same wherever its text stands in the store, up to the
// largest store a reader makes (4 GiB less a byte): a row past the first
// gigabyte, or past 2 or 3, is not a second, larger kind of row. Its
// fields read back the same from every place.
TEST(RecordTable, ARowTakesTheSameRoomWhereverItsTextStands) {
    const size_t largest = (size_t{1} << 32) - 1;
    const std::vector<size_t> near = {0, 100, 200, 300, 400, 500};
    const std::vector<size_t> far = {(size_t{1} << 30) - 4, (size_t{1} << 30) + 7, (size_t{2} << 30) + 3,
                                     (size_t{3} << 30) + 5, largest - 100, largest - 8};
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "written in place" : "appended");
        const TableOverStore low(4096, near, parallel);
        const TableOverStore high(largest, far, parallel);
        ASSERT_EQ(high.table.RowCount(), static_cast<qsizetype>(far.size()));
        EXPECT_EQ(high.table.RowBytes(), low.table.RowBytes());
        for (qsizetype row = 0; row < high.table.RowCount(); ++row) {
            SCOPED_TRACE(far[static_cast<size_t>(row)]);
            EXPECT_EQ(high.table.FieldBytes(row, 0), "ab");
            EXPECT_EQ(high.table.FieldBytes(row, 1), "c");
            EXPECT_EQ(high.table.Field(row, 2), QStringLiteral("def"));
            EXPECT_TRUE(high.table.Checked(row));
        }
    }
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
