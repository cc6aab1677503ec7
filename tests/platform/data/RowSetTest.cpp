#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/RowSet.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <string>

using namespace platform::data;

TEST(RowSet, KeepsEveryValueWholeAcrossItsChunks) {
    // Short values filling several chunks, values longer than a chunk,
    // empty values and Nulls where a chunk ends: each read back as kept.
    RowSet rows;
    rows.names = {QStringLiteral("n"), QStringLiteral("v")};
    std::vector<std::string> kept;
    for (int r = 0; r < 30000; ++r) {
        std::string value;
        if (r % 4999 == 0)
            value = std::string(size_t(5) << 20, char('a' + r % 26));  // past the largest chunk
        else if (r % 3 != 0)
            value = "value " + std::to_string(r);
        rows.Append(std::to_string(r).c_str());
        if (r % 7 == 0) {
            rows.AppendNull();
            value = "<null>";
        } else {
            rows.Append(std::string_view(value));
        }
        rows.EndRow();
        kept.push_back(value);
    }
    ASSERT_EQ(rows.RowCount(), 30000);
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        ASSERT_EQ(rows.Bytes(r, 0), std::to_string(r)) << r;
        ASSERT_FALSE(rows.IsNull(r, 0));
        if (kept[size_t(r)] == "<null>") {
            ASSERT_TRUE(rows.IsNull(r, 1)) << r;
            ASSERT_TRUE(rows.Value(r, 1).IsNull());
        } else {
            ASSERT_FALSE(rows.IsNull(r, 1)) << r;
            ASSERT_EQ(rows.Bytes(r, 1), kept[size_t(r)]) << r;
        }
    }
    EXPECT_EQ(rows.Value(2, 1).ToText(), QStringLiteral("value 2"));
    EXPECT_EQ(rows.Value(3, 1), FieldValue(QString()));  // empty, not Null
    // Texts of the program's own go in as UTF-8 and come back whole.
    RowSet texts;
    texts.names = {QStringLiteral("t")};
    texts.Append(QStringLiteral("Grüße, 東京"));
    texts.EndRow();
    EXPECT_EQ(texts.Value(0, 0).ToText(), QStringLiteral("Grüße, 東京"));
}

TEST(RowSet, IsRefusedAtTheBudgetBeforeTheRoomIsTaken) {
    SetMemoryBudget(qint64(16) << 20);
    const auto restore = qScopeGuard([] { SetMemoryBudget(0); });
    RowSet rows;
    rows.names = {QStringLiteral("v")};
    const std::string value(size_t(1) << 20, 'x');
    const auto failure = data_test::FailureFrom([&] {
        for (;;) {
            rows.Append(std::string_view(value));
            rows.EndRow();
        }
    });
    EXPECT_EQ(failure.Number(), platform::kErrOutOfMemory);
    // What it holds is what it counted, within the budget.
    EXPECT_LE(rows.Tally().Counted(), qint64(16) << 20);
    EXPECT_GE(rows.RowCount(), 12);
    // A value larger than the whole budget is refused before its room is taken.
    RowSet one;
    one.names = {QStringLiteral("v")};
    EXPECT_EQ(data_test::FailureOf([&] { one.Append(std::string_view(std::string(size_t(17) << 20, 'y'))); }),
              platform::kErrOutOfMemory);
    EXPECT_EQ(one.Tally().Counted(), 0);
}
