/*
 * Runs ParseSheetQuery on accepted and refused query texts: an accepted one yields the sheet name
 * and a range of zero-based, inclusive rows and columns, a refused one a result that tests false.
 */
#include "platform/data/excel/SheetQuery.h"

#include <gtest/gtest.h>

using namespace platform::data;

TEST(SheetQuery, ReadsTheSheetAndTheRange) {
    const auto program = ParseSheetQuery(QStringLiteral("Select * from \"sheet1$A1:IV65536\""));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->sheet, QStringLiteral("sheet1"));
    EXPECT_EQ(program->range.firstRow, 0);
    EXPECT_EQ(program->range.firstColumn, 0);
    EXPECT_EQ(program->range.lastRow, 65535);
    // Column letters count in base 26 from A = 1: IV is 9 * 26 + 22 = 256, so 255 from zero.
    EXPECT_EQ(program->range.lastColumn, 255);

    const auto bracketed = ParseSheetQuery(QStringLiteral("  SELECT * FROM [My Sheet$b3:c10] ; "));
    ASSERT_TRUE(bracketed);
    EXPECT_EQ(bracketed->sheet, QStringLiteral("My Sheet"));
    EXPECT_EQ(bracketed->range.firstRow, 2);
    EXPECT_EQ(bracketed->range.firstColumn, 1);
    EXPECT_EQ(bracketed->range.lastRow, 9);
    EXPECT_EQ(bracketed->range.lastColumn, 2);

    const auto whole = ParseSheetQuery(QStringLiteral("select * from [Data$]"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->sheet, QStringLiteral("Data"));
    EXPECT_EQ(whole->range.lastRow, 65535);
}

TEST(SheetQuery, RefusesOtherQueries) {
    // Rows count from 1, a range may not run backwards and the sheet name may not be empty.
    for (const char* query : {"select a from [s$]", "delete from [s$]", "select * from [s$A0:B2]",
                              "select * from [s$B2:A1]", "select * from [$A1]", "select * from s where x=1"}) {
        SCOPED_TRACE(query);
        EXPECT_FALSE(ParseSheetQuery(QString::fromLatin1(query)));
    }
}
