#include "platform/data/odbc/FetchBlock.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

using platform::data::FetchBlock;

namespace {

constexpr qint64 kMegabyte = qint64(1) << 20;
constexpr qint64 kBudget = 256 * kMegabyte;

// Reads `rows` rows whose every column holds `characters` characters.
void ReadRows(FetchBlock& block, int columns, qint64 characters, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) block.Saw(c, characters);
        block.EndRow();
    }
}

// What a block of `rows` rows of `columns` values of `characters`
// characters holds in the program's own text (two bytes a character).
qint64 TextBytes(qint64 rows, int columns, qint64 characters) { return rows * columns * characters * 2; }

}  // namespace

TEST(FetchBlock, TypesOfFixedWidthAreBoundedByTheirDescriptionTheRestByTheirValues) {
    struct Case {
        short type;
        qint64 size;
        bool fixed;
    };
    const Case cases[] = {
        {SQL_INTEGER, 10, true},      {SQL_BIGINT, 19, true},       {SQL_SMALLINT, 5, true},
        {SQL_DOUBLE, 15, true},       {SQL_REAL, 7, true},          {SQL_BIT, 1, true},
        {SQL_TYPE_DATE, 10, true},    {SQL_TYPE_TIMESTAMP, 26, true},
        // PostgreSQL's driver describes unbounded text with its own guess.
        {SQL_LONGVARCHAR, 8190, false}, {SQL_WLONGVARCHAR, 8190, false}, {SQL_VARCHAR, 255, false},
        {SQL_WVARCHAR, 40, false},    {SQL_CHAR, 1, false},         {SQL_LONGVARBINARY, SQL_NO_TOTAL, false},
        {SQL_NUMERIC, 28, false},     {SQL_DECIMAL, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const qint64 width = FetchBlock::FixedWidth(c.type, c.size);
        if (c.fixed)
            EXPECT_GE(width, c.size);
        else
            EXPECT_EQ(width, 0);
    }
}

TEST(FetchBlock, NumbersComeInFullBlocksFromTheFirst) {
    FetchBlock block({FetchBlock::FixedWidth(SQL_INTEGER, 10), FetchBlock::FixedWidth(SQL_DOUBLE, 15)}, kBudget);
    EXPECT_EQ(block.Rows(), FetchBlock::kMostRows);
    ReadRows(block, 2, 6, 5000);
    EXPECT_EQ(block.Rows(), FetchBlock::kMostRows);
    // A budget too small for a full block of them holds fewer.
    FetchBlock small({FetchBlock::FixedWidth(SQL_INTEGER, 10), FetchBlock::FixedWidth(SQL_DOUBLE, 15)}, kMegabyte);
    EXPECT_LT(small.Rows(), FetchBlock::kMostRows);
    EXPECT_GT(small.Rows(), 10);
}

TEST(FetchBlock, TextStartsWithARowAndGrowsWhileItsValuesStayNarrow) {
    FetchBlock block({FetchBlock::FixedWidth(SQL_INTEGER, 10), 0}, kBudget);
    EXPECT_EQ(block.Rows(), 1);
    std::vector<qint64> blocks;
    for (qint64 read = 0; read < 3000;) {
        const qint64 rows = block.Rows();
        blocks.push_back(rows);
        ReadRows(block, 2, 12, int(rows));
        read += rows;
        // Never more than twice the rows read before it.
        EXPECT_LE(block.Rows(), qMax<qint64>(1, 2 * read));
    }
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[1], 2);
    EXPECT_EQ(blocks.back(), FetchBlock::kMostRows);
}

TEST(FetchBlock, WideRowsKeepABlockToASmallShareOfTheBudget) {
    struct Case {
        int columns;
        qint64 characters;
        qint64 budget;
    };
    const Case cases[] = {
        {1, kMegabyte, kBudget},         {1, 10 * kMegabyte, 4096 * kMegabyte}, {3, kMegabyte / 2, kBudget},
        {1, 64 * 1024, 16 * kMegabyte},  {2, 100, 64 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.characters << " in " << c.budget);
        FetchBlock block(std::vector<qint64>(size_t(c.columns), 0), c.budget);
        for (int b = 0; b < 20; ++b) {
            const qint64 rows = block.Rows();
            ASSERT_GE(rows, 1);
            if (b > 0) {
                EXPECT_LE(TextBytes(rows, c.columns, c.characters), c.budget / 8) << "block " << b;
            }
            ReadRows(block, c.columns, c.characters, int(rows));
        }
    }
}

TEST(FetchBlock, AValueWiderThanAnyBeforeLowersTheNextBlockAtOnce) {
    FetchBlock block({0, FetchBlock::FixedWidth(SQL_INTEGER, 10)}, kBudget);
    ReadRows(block, 2, 8, 3000);
    ASSERT_EQ(block.Rows(), FetchBlock::kMostRows);
    block.Saw(0, 4 * kMegabyte);
    block.Saw(1, 3);
    block.EndRow();
    EXPECT_LE(TextBytes(block.Rows(), 1, 4 * kMegabyte), kBudget / 8);
    // A value past the share leaves one row a block, and narrow rows after
    // it do not raise the block again: the column has shown how wide it gets.
    block.Saw(0, 100 * kMegabyte);
    block.EndRow();
    EXPECT_EQ(block.Rows(), 1);
    ReadRows(block, 1, 8, 100);
    EXPECT_EQ(block.Rows(), 1);
}
