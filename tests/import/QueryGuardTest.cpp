#include "import/OneLineQuery.h"
#include "import/QueryGuard.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* query;
    const char* refused;  // the word the refusal names; empty when the query may run
};

void ExpectRefusals(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const QString refused = QString::fromLatin1(c.refused);
        EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(c.query)),
                  refused.isEmpty() ? QString() : refused + QStringLiteral(" statement is not allowed in SQL"))
            << c.query;
    }
}

}  // namespace

TEST(QueryGuard, RunsOnlyOneReadingStatement) {
    ExpectRefusals({
        // Writing first words, in any case and after blanks.
        {"Update t set a = 1", "UPDATE"},
        {"\t\r\n  DELETE from t", "DELETE"},
        {"insert(a) values (1)", "INSERT"},
        {"create\ttable t (a int)", "CREATE"},
        {"drop table t", "DROP"},
        {"updated_rows", "UPDATED_ROWS"},
        // A second statement, whatever it is; a closing semicolon is none.
        {"select 1; select 2", "SELECT"},
        {"select 1 as x; delete from sales; commit", "DELETE"},
        {"select 1; end", "END"},
        {"select 1;", ""},
        {"select 1 ; -- done", ""},
        // Words that write or end the transaction, wherever they stand (a
        // server may take a statement without a semicolon before it).
        {"select 1 commit", "COMMIT"},
        {"with gone as (delete from sales returning *) select * from gone", "DELETE"},
        {"select * into saved from sales", "INTO"},
        {"select 1 exec sp_who", "EXEC"},
        // Comments hide nothing from the guard.
        {"select 1 /* ; */ ; delete from sales", "DELETE"},
        {"select 1 -- note\n; drop table sales", "DROP"},
        // Quoted texts and names are no code.
        {"select 'a;b' as x", ""},
        {"select 'it''s; delete' as x from sales", ""},
        {"select \"delete\" from t", ""},
        {"select * from [Update Log]", ""},
        {"select `drop` from t", ""},
        {"Select * from \"sheet1$A1:IV65536\"", ""},
        // Reading queries of every shape.
        {"with t as (select 1 as x) select * from t", ""},
        {"(select 1) union (select 2)", ""},
        {"values (1), (2)", ""},
        {"select case when a > 1 then 1 else 0 end as c from updates", ""},
        {"select replace(name, 'a', 'b') from t order by 1", ""},
        {"", ""},
        {"   ", ""},
    });
}

TEST(QueryGuard, RefusesWhatAnyServerWouldReadAsASecondStatement) {
    // Each hides a second statement from a plain reading and shows it to
    // one server's: dollar quotes, bracket names, nested comments,
    // backslash escapes, hash comments, q-quotes, executable comments.
    ExpectRefusals({
        {"select $$ ' $$; delete from sales --'", "DELETE"},
        {"select ['] ; delete from t --']", "DELETE"},
        {"select 1 /* /* */ ' */ ; delete from t; --'", "DELETE"},
        {"select 'a\\'' ; delete from t; --'", "DELETE"},
        {"select 1 # '\n; delete from t; -- '", "DELETE"},
        {"select q'[ ' ]' ; delete from t --'", "DELETE"},
        {"select 1 /*! ; delete from t */", "DELETE"},
    });
}

TEST(OneLineQuery, KeepsTheMeaningOfAMultiLineQuery) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"select a\r\nfrom t\nwhere b = 1", "select a from t where b = 1"},
        {"select a -- the first\nfrom t -- every row", "select a /* the first */ from t /* every row */"},
        {"select '--not a comment' as x\nfrom t", "select '--not a comment' as x from t"},
        {"select 1 -- ends */ here /* or\nfrom t", "select 1 /* ends * / here / * or */ from t"},
        {"select 1", "select 1"},
    };
    for (const auto& c : cases) {
        const QString stored = import::OneLineQuery(QString::fromLatin1(c.typed));
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.typed;
        // The stored query is refused exactly when the typed one is.
        EXPECT_EQ(import::QueryRefusal(stored), import::QueryRefusal(QString::fromLatin1(c.typed))) << c.typed;
    }
}
