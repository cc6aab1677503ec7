#include "import/QueryGuard.h"

#include <gtest/gtest.h>

TEST(QueryGuard, RefusesWritingQueriesByTheirFirstWord) {
    struct Case {
        const char* query;
        const char* refusal;
    };
    const Case cases[] = {
        {"Update t set a = 1", "UPDATE statement is not allowed in SQL"},
        {" update t set a = 1", "UPDATE statement is not allowed in SQL"},
        {"\t\r\n  DELETE from t", "DELETE statement is not allowed in SQL"},
        {"insert(a) values (1)", "INSERT statement is not allowed in SQL"},
        {"create\ttable t (a int)", "CREATE statement is not allowed in SQL"},
        {"update", "UPDATE statement is not allowed in SQL"},
        {"select * from t", ""},
        {"drop table t", ""},
        {"updated_rows", ""},
        {"select * from updates", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(c.query)), QString::fromLatin1(c.refusal)) << c.query;
}
