#include "import/QueryGuard.h"

#include <gtest/gtest.h>
#include <string_view>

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

// Every reason the guard refuses a query for, with a query it refuses for
// that reason alone, the whole message, and a spelling of the same query
// that the message points at, which passes.
struct Reason {
    const char* reason;
    const char* query;
    const char* message;
    const char* passes;  // empty: none needed (the word was the point)
};

const Reason kReasons[] = {
    // A refused word, a second statement, a first word that reads nothing,
    // a function that acts on the server: the word is named.
    {"a word that writes", "select 1 as x from t where false union all delete from t",
     "DELETE statement is not allowed in SQL", ""},
    {"a second statement", "select 1 as x; select 2", "SELECT statement is not allowed in SQL", "select 1 as x;"},
    {"a first word that reads nothing", "table tricky", "TABLE statement is not allowed in SQL",
     "select * from tricky"},
    {"a function that acts on the server", "select pg_notify('c', 'x')", "PG_NOTIFY statement is not allowed in SQL",
     ""},
    // What a driver rewrites or cuts at.
    {"a driver mark", "select region from sales where region <> 'who?'",
     "The query holds \"?\", which the database driver rewrites before the server reads the query.",
     "select region from sales where region <> 'who' || chr(63)"},
    {"a semicolon before the end", "select 'a;b' as x",
     "The query holds \";\" before its end: a query may hold one statement only.", "select 'a' || chr(59) || 'b' as x"},
    // A name the guard cannot read.
    {"a name spelt in escapes", "select U&\"pg\\005fsleep\"(1)",
     "The query holds a name spelt in escapes (U&\"...\"), which cannot be checked before it runs. Write the name "
     "in its own letters, in double quotes or without them.",
     "select \"pg_sleep\"(1)"},
    // Quotings on which the servers' readings disagree.
    {"dollar quotes", "select $$it's $$ || region as r, units from big",
     "The query holds a text in dollar quotes ($$...$$), which only PostgreSQL reads as quoted: other servers would "
     "read what it holds as code. Write the text in single quotes, each quote in it doubled: 'it''s'.",
     "select 'it''s ' || region as r, units from big"},
    {"an escape string", "select E'quote\\'s' as b, region from big",
     "The query holds an escape string (E'...') with a backslash before a quote, which PostgreSQL reads as a quote "
     "in the text and other servers as the text's end. Write the text in single quotes without the E, each quote in "
     "it doubled: 'quote''s'.",
     "select 'quote''s' as b, region from big"},
    {"a backslash before a quote", "select 'C:\\' as path from t",
     "The query holds a backslash before a quote in a quoted text, which some servers read as a quote in the text "
     "and others as the text's end. Double a quote in a text ('it''s'), and write a backslash at a text's end with "
     "chr(92): 'C:' || chr(92).",
     "select 'C:' || chr(92) as path from t"},
    {"a backslash in a quoted name", "select \"a\\\" from t",
     "The query holds a backslash before a double quote in a quoted name, which some servers read as a quote in the "
     "name and others as the name's end. Leave the backslash out of the name.",
     "select \"a\" from t"},
    {"square brackets", "select region from big where region = any(array['North','South'])",
     "The query holds square brackets around quotes or other marks ([...]), which SQL Server and Access read as a "
     "quoted name and other servers as code. Write names in double quotes (\"Units Sold\"), and a list of values "
     "with in: region in ('North', 'South').",
     "select region from big where region in ('North', 'South')"},
    {"back quotes", "select `it's` from t",
     "The query holds back quotes around quotes or other marks (`...`), which MySQL and Access read as a quoted name "
     "and other servers as code. Write names in double quotes: \"Units Sold\".",
     "select \"it's\" from t"},
    {"a hash", "select a#b from t",
     "The query holds \"#\" outside quotes, which MySQL reads as the start of a comment and other servers as part of "
     "a name. Write such a name in double quotes (\"a#b\"), and a comment after \"-- \".",
     "select \"a#b\" from t -- note"},
    {"dashes without a blank", "select 1--1",
     "The query holds \"--\" without a blank after it, which MySQL does not read as a comment and other servers do. "
     "Put a blank after \"--\" in a comment, and between two minus signs: 1 - -1.",
     "select 1 - -1"},
    {"a comment in a comment", "select 1 /* a /* b */ as x",
     "The query holds \"/*\" inside a comment, which SQL Server and PostgreSQL read as a comment in the comment and "
     "other servers do not, so they part on where it ends. Leave \"/*\" out of comments, or write comments after "
     "\"-- \".",
     "select 1 /* a, b */ as x"},
    {"a comment MySQL runs", "select 1 /*! + 1 */ as x",
     "The query holds a comment beginning \"/*!\", whose text MySQL runs as code. Leave out the \"!\", or the "
     "comment.",
     "select 1 /* + 1 */ as x"},
    {"q-quotes", "select q'[it's]' as x from dual",
     "The query holds a q-quoted text (q'[...]'), which only Oracle reads as quoted: other servers would read what it "
     "holds as code. Write the text in single quotes, each quote in it doubled: 'it''s'.",
     "select 'it''s' as x from dual"},
};

// The message of one of the reasons above.
QString ReasonMessage(const char* reason) {
    for (const Reason& r : kReasons)
        if (std::string_view(r.reason) == reason) return QString::fromLatin1(r.message);
    ADD_FAILURE() << "no reason " << reason;
    return QString();
}

}  // namespace

// Each reason is named in its message; the spelling the message points at
// passes.
TEST(QueryGuard, EachRefusalNamesItsReason) {
    for (const Reason& r : kReasons) {
        SCOPED_TRACE(r.reason);
        EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(r.query)).toStdString(), std::string(r.message)) << r.query;
        if (*r.passes) {
            EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(r.passes)).toStdString(), "") << r.passes;
        }
    }
}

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
        {"select 'a, b' as x", ""},
        {"select 'it''s delete' as x from sales", ""},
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

TEST(QueryGuard, RefusesWhatADriverRewritesWhereverItStands) {
    // A driver rewrites ODBC escapes, @@identity and parameter markers, and
    // cuts at semicolons, before the server reads the text, reading quotes
    // and comments its own way: no reading of ours tells what the server
    // gets, so these are refused in quoted texts and comments too.
    const QString rewritten =
        QStringLiteral("The query holds \"%1\", which the database driver rewrites before the server reads the query.");
    const QString semicolon =
        QStringLiteral("The query holds \";\" before its end: a query may hold one statement only.");
    const struct {
        const char* query;
        QString refusal;  // empty when the query may run
    } cases[] = {
        // The driver drops the character after @@identity (here the quote
        // that opens a name), and reads /*/ as a whole comment: the rest
        // reaches the server as statements of their own.
        {"select region, units, @@identity\" from sales; commit; begin read write; delete from sales; commit; "
         "select 1 --\"",
         rewritten.arg("@@")},
        {"select 1 as x, {fn SPACE(1, /*/)} ; commit; begin read write; delete from sales; commit; select 1 --*/",
         rewritten.arg("{")},
        {"select 1 as x, {fn SPACE(1, /*/)} ; select pg_terminate_backend(pid) from pg_stat_activity --*/",
         rewritten.arg("{")},
        {"select {d '} as x; commit; delete from sales; commit; --'", rewritten.arg("{")},
        {"select {d '2024-01-31'} as day", rewritten.arg("{")},
        {"select region from sales where region like 'a!_%' {escape '!'}", rewritten.arg("{")},
        {"select {ts '2024-01-31 10:00:00'}, {oj a left join b on 1 = 1}", rewritten.arg("{")},
        {"select '}' as x", rewritten.arg("}")},
        {"select @@version", rewritten.arg("@@")},
        {"select '@@' as x", rewritten.arg("@@")},
        // Parameter markers, in a literal and a name as well.
        {"select region from sales where units = ?", rewritten.arg("?")},
        {"select region from sales where region <> 'who?'", rewritten.arg("?")},
        {"select \"why?\" from t", rewritten.arg("?")},
        // In comments, of every kind.
        {"select region /* {oj */ from sales", rewritten.arg("{")},
        {"select region -- {\nfrom sales", rewritten.arg("{")},
        // The first one the text holds is named.
        {"select '?' as a, '{' as b", rewritten.arg("?")},
        {"select 'a;b' as x, '?' as y", semicolon},
        // A semicolon anywhere but at the end: in a literal, a name, a
        // comment or between statements.
        {"select 'a;b' as x", semicolon},
        {"select \"a;b\" from t", semicolon},
        {"select 1 /* ; */ from t", semicolon},
        {"select 1 ; -- done", semicolon},
        {"select 1;;", semicolon},
        // Only blanks may follow the closing semicolon (a non-breaking space
        // is no blank to a driver).
        {"select 1;\xa0", semicolon},
        {"select region from sales;  \r\n\t\v\f", QString()},
        {"select 1;", QString()},
        // A single @ is no mark.
        {"select 'a@b.c' as mail, region from sales", QString()},
        // Reading queries of every shape still run.
        {"select s.region, r.name from sales s join regions r on r.id = s.region_id "
         "left join notes n on n.region = s.region",
         QString()},
        {"select region, sum(units) as total from sales group by region having sum(units) > 2 order by total desc",
         QString()},
        {"with t as (select region, units from sales where units > 1) select * from t", QString()},
        {"select region from sales union select name from regions union all select 'x' order by 1", QString()},
        {"select \"Region Name\", [Units Sold], `amount` from \"Sales 2024\"", QString()},
        {"select 'North', 'it''s', 3.5, -2, date '2024-01-31', 'x:y' from sales", QString()},
        {"select region, units from sales where region in ('a', 'b') and units between 1 and 5 order by units desc, "
         "region;\n",
         QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(c.query)).toStdString(), c.refusal.toStdString()) << c.query;
}

TEST(QueryGuard, TheWordCheckSpeaksFirst) {
    // Where a refused word stands as well, its message is the one given.
    ExpectRefusals({
        {"select 1; delete from sales where region = '?'", "DELETE"},
        {"update sales set units = ? where region = {fn ucase('a')}", "UPDATE"},
        {"select {call pg_sleep(1)}", "CALL"},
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
    // takes for quoted text or a comment, the query does not run, and the
    // message names the quoting, not a word the user meant.
    ExpectRefusals({
        // PostgreSQL's escape string ends, then a quoted name in which a
        // backslash is no escape: the statement ends at the semicolon.
        {"select E'\\'' \"\\\" ; commit; delete from sales; commit; --\"'", "COMMIT"},
    });
    const struct {
        const char* query;
        QString refusal;
    } cases[] = {
        // A backslash before the closing quote: MySQL reads on.
        {"select 'C:\\' as path from t", ReasonMessage("a backslash before a quote")},
        {"select \"a\\\" from t", ReasonMessage("a backslash in a quoted name")},
        // Only PostgreSQL knows dollar quotes, only MySQL hash comments.
        {"select $$a -- b$$ as x\n, 2", ReasonMessage("dollar quotes")},
        {"select a#b from t", ReasonMessage("a hash")},
        {"select 1--1", ReasonMessage("dashes without a blank")},
        // The same readings of ordinary quoting run.
        {"select E'a\\nb', 'it''s', \"it\"\"s\", [a b], `c` from t -- done", QString()},
        {"select 'a\\b' from t", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(import::QueryRefusal(QString::fromLatin1(c.query)).toStdString(), c.refusal.toStdString()) << c.query;
}

TEST(QueryGuard, RefusesFunctionsThatActOnTheServer) {
    ExpectRefusals({
        {"select pg_terminate_backend(pid) from pg_stat_activity", "PG_TERMINATE_BACKEND"},
        {"select pg_catalog.pg_cancel_backend(42)", "PG_CANCEL_BACKEND"},
        {"select \"pg_terminate_backend\"(pid) from pg_stat_activity", "\"PG_TERMINATE_BACKEND\""},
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
        // The seed outlives the query's roll-back: the session's next query
        // would get the seeded numbers.
        {"select setseed(0)", "SETSEED"},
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
              ReasonMessage("square brackets"));
    EXPECT_EQ(import::QueryRefusal(QStringLiteral("select 1 from t where x in ([") + QString(1 << 20, u'[') +
                                   QStringLiteral("; delete from t")),
              QStringLiteral("DELETE statement is not allowed in SQL"));
}
