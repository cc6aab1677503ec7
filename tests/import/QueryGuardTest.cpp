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
        {"; select 1", ";"},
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

TEST(QueryGuard, RefusesWhatTheReadingsDisagreeOn) {
    // No one reading has to be right: where one takes for code what another
    // takes for quoted text or a comment, the query does not run.
    ExpectRefusals({
        // PostgreSQL's escape string ends, then a quoted name in which a
        // backslash is no escape: the statement ends at the semicolon.
        {"select E'\\'' \"\\\" ; commit; delete from sales; commit; --\"'", "COMMIT"},
        // A backslash before the closing quote: MySQL reads on.
        {"select 'C:\\' as path from t", "SELECT"},
        {"select \"a\\\" from t", "SELECT"},
        // Only PostgreSQL knows dollar quotes, only MySQL hash comments.
        {"select $$a -- b$$ as x\n, 2", "SELECT"},
        {"select a#b from t", "SELECT"},
        {"select 1--1", "SELECT"},
        // The same readings of ordinary quoting run.
        {"select E'a\\nb', 'it''s', \"it\"\"s\", [a b], `c` from t -- done", ""},
        {"select 'a\\b' from t", ""},
    });
}

TEST(QueryGuard, RefusesFunctionsThatActOnTheServer) {
    ExpectRefusals({
        {"select pg_terminate_backend(pid) from pg_stat_activity", "PG_TERMINATE_BACKEND"},
        {"select pg_catalog.pg_cancel_backend(42)", "PG_CANCEL_BACKEND"},
        {"select \"pg_terminate_backend\"(pid) from pg_stat_activity", "\"PG_TERMINATE_BACKEND\""},
        {"select U&\"pg\\005fsleep\"(1)", "\"PG\\005FSLEEP\""},
        {"select pg_advisory_lock(1)", "PG_ADVISORY_LOCK"},
        {"select pg_try_advisory_xact_lock(1)", "PG_TRY_ADVISORY_XACT_LOCK"},
        {"select pg_notify('c', 'x')", "PG_NOTIFY"},
        {"select lo_import('/etc/passwd')", "LO_IMPORT"},
        {"select set_config('default_transaction_read_only', 'off', false)", "SET_CONFIG"},
        {"select query_to_xml('select 1', true, false, '')", "QUERY_TO_XML"},
        // Functions that run a text as a query: what that query calls is
        // out of the guard's sight.
        {"select * from ts_stat('select to_tsvector(pg_advisory_lock(42)::text)')", "TS_STAT"},
        {"select ts_rewrite('a'::tsquery, 'select ''a''::tsquery, ''b''::tsquery')", "TS_REWRITE"},
        {"select * from pg_catalog.ts_stat('select 1', 'a')", "TS_STAT"},
        {"select * from crosstab('select 1, 2, 3') as t(a int, b int)", "CROSSTAB"},
        {"select * from connectby('t', 'id', 'parent', '1', 0) as t(id text, p text, l int)", "CONNECTBY"},
        {"select * from xpath_table('id', 'x', 't', '/a', 'true') as t(id int, a text)", "XPATH_TABLE"},
        // Transaction numbers taken for nothing move the server's counter.
        {"select txid_current()", "TXID_CURRENT"},
        {"select pg_current_xact_id()", "PG_CURRENT_XACT_ID"},
        {"select dblink_exec('dbname=zvdb', 'delete from sales')", "DBLINK_EXEC"},
        {"select nextval('tick')", "NEXTVAL"},
        {"select get_lock('x', 10)", "GET_LOCK"},
        {"select dbms_lock.sleep(10) from dual", "DBMS_LOCK"},
        // Their names in texts and comments are no calls.
        {"select 'pg_terminate_backend' as f, count(*) from pg_stat_activity /* pg_notify */", ""},
    });
}

TEST(QueryGuard, ManyBracketsTakeOnePass) {
    // Every bracket that closes nowhere used to make the guard read the
    // rest of the text again: a million of them took many minutes. (The
    // servers that quote names in brackets read the rest as one name.)
    EXPECT_EQ(import::QueryRefusal(QStringLiteral("select ") + QString(1 << 20, u'[')),
              QStringLiteral("SELECT statement is not allowed in SQL"));
    EXPECT_EQ(import::QueryRefusal(QStringLiteral("select 1 from t where x in ([") + QString(1 << 20, u'[') +
                                   QStringLiteral("; delete from t")),
              QStringLiteral("DELETE statement is not allowed in SQL"));
}
