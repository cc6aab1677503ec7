#include "platform/data/odbc/PostgresDriverReading.h"

#include <QString>
#include <gtest/gtest.h>

using platform::data::PostgresDriverCutsText;
using platform::data::PostgresDriverRewriteMark;

TEST(PostgresDriverReading, CutsWhereTheDriverWouldRunASecondStatement) {
    struct Case {
        const char16_t* text;
        bool cut;
    };
    const Case cases[] = {
        {u"select 1", false},
        {u"select 1;", false},
        {u"select 1 ; \t\r\n", false},
        {u"select 1; select 2", true},
        {u"select 1;commit", true},
        // Anything after the end, a comment too, is a second statement to it.
        {u"select 1; -- done", true},
        {u"select 1;\u00e9", true},
        // Quoted texts and names, dollar quotes and comments hide a semicolon.
        {u"select 'a;b', \"c;d\" from t", false},
        {u"select 'it''s; fine' as x", false},
        {u"select $$;$$, $q$ ; delete $q$", false},
        {u"select 1 -- ; delete\n from t", false},
        {u"select /* /* ; */ ; */ 1", false},
        {u"select /* ; */ 1; delete from t", true},
        // A dollar tag of letters and digits only: $a_b$ opens nothing.
        {u"select $a_b$ ; delete from t; $a_b$", true},
        {u"select x$q$ ; delete from t; $q$", true},
        // A backslash hides a quote after a capital E, and in every quoted
        // text while standard strings are off: either reading may cut.
        {u"select E'\\'; delete from t; --'", false},
        {u"select NAME'\\' as x; delete from t; --'", false},
        {u"select e'\\' ; delete from t; --'", true},
        {u"select 'a\\' ; delete from t; --'", true},
        {u"select 'a\\'; delete from t; --' ; select 2", true},
        {u"", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(PostgresDriverCutsText(text), c.cut) << text.toStdString();
    }
    // The driver reads no further than a NUL character.
    EXPECT_TRUE(PostgresDriverCutsText(QStringLiteral("select 1") + QChar(0) + QStringLiteral("; delete from t")));
}

TEST(PostgresDriverReading, FindsWhatTheDriverRewritesWhereverItStands) {
    struct Case {
        const char16_t* text;
        const char* mark;
    };
    const Case cases[] = {
        {u"select region, units from sales where units > 2 order by 1", ""},
        {u"select 'a;b' as \"c d\", $$e$$, 1 @ -2 as f -- g\n/* h */", ""},
        {u"select {fn now()}", "{"},
        // Inside quotes and comments too: the driver reads them its own way.
        {u"select '}' as x", "}"},
        {u"select \"?\" from t", "?"},
        {u"select 1 -- what?", "?"},
        {u"select /* @@identity */ 1", "@@"},
        {u"select to_tsvector('a') @@ to_tsquery('a')", "@@"},
        {u"select $${$$", "{"},
        // The first one found is named.
        {u"select ? from {oj t}", "?"},
        {u"select @ @ 1", ""},
        {u"select 1 @", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(PostgresDriverRewriteMark(text), QString::fromLatin1(c.mark)) << text.toStdString();
    }
}
