/*
 * Checks connection texts, semicolon-separated key=value pairs, from both ends. Parse has to take
 * them apart or refuse them, QuoteValue has to write a value so that Parse gives the same value
 * back, and the provider text builders have to give exact strings. The last test joins the two
 * halves by parsing what the builders wrote. The tests share no state, and refusals are compared
 * as numbers through FailureOf.
 */
#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

// Gives 0 when Parse accepts the text, so a malformed text that slips through shows up as 0
// against the expected code. An exception of another type is not caught here and fails the calling
// test.
long FailureOf(const QString& text) {
    try {
        ConnectionText::Parse(text);
    } catch (const platform::VbError& failure) {
        return failure.Number();
    }
    return 0;
}

}  // namespace

TEST(ConnectionText, ParsesPlainAndBracedValues) {
    // Keys match without regard to case, and spaces around a bare key or value are dropped while
    // those inside braces stay. Within braces a doubled closing brace stands for one and a single
    // one ends the value, so {x}}y} reads as x}y. A repeated key keeps its last value, and blank
    // segments between semicolons are skipped.
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"Provider=SQLOLEDB.1;Server=db1", "server", "db1"},
        {"  User Id = sa ;Password=x", "USER ID", "sa"},
        {"Password={a;b=c}", "Password", "a;b=c"},
        {"Password={x}}y};Server=s", "Password", "x}y"},
        {"Password={ padded };Server=s", "Password", " padded "},
        {"Password={{inner}", "Password", "{inner"},
        {"DRIVER={Microsoft Excel Driver (*.xls)};ReadOnly=1;dbq= /data/book.xls", "DBQ", "/data/book.xls"},
        {"dbq= {/data/a;b.xls}", "dbq", "/data/a;b.xls"},
        {"Server=first;Server=second", "Server", "second"},
        {"Server=s;;  ;", "Server", "s"},
        {"Password=", "Password", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConnectionText text = ConnectionText::Parse(QString::fromUtf8(c.text));
        // Has is asked as well as Value because "Password=" must count as present although its
        // value is empty.
        EXPECT_TRUE(text.Has(QString::fromUtf8(c.key)));
        EXPECT_EQ(text.Value(QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
    }
    EXPECT_FALSE(ConnectionText::Parse(QStringLiteral("Server=s")).Has(QStringLiteral("Password")));
}

TEST(ConnectionText, RefusesMalformedTexts) {
    // An unclosed brace takes in the semicolon and everything after it, so the text is refused
    // instead of yielding a password of "open;Server=s".
    EXPECT_EQ(FailureOf(QStringLiteral("Password={open;Server=s")), kErrBadConnectionText);
    EXPECT_EQ(FailureOf(QStringLiteral("Server=s;JustAWord")), kErrBadConnectionText);
    EXPECT_EQ(FailureOf(QStringLiteral("=value")), kErrBadConnectionText);
    // After the closing brace, only the end of the pair may follow; other characters make the text
    // ambiguous.
    EXPECT_EQ(FailureOf(QStringLiteral("Password={x} trailing;Server=s")), kErrBadConnectionText);
}

TEST(ConnectionText, QuotedValuesSurviveTheRoundTrip) {
    // Written bare, "a;Server=evil" would add a second Server pair, and the later one wins. The
    // null QString at the end compares equal to an empty one, so an empty password passes.
    const QString hostile[] = {QStringLiteral("plain"), QStringLiteral("a;Server=evil"), QStringLiteral("x=y"),
                               QStringLiteral("}{"), QStringLiteral(" lead"), QStringLiteral("trail "),
                               QStringLiteral("}}"), QString()};
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.toStdString());
        const ConnectionText text =
            ConnectionText::Parse(QStringLiteral("Server=s;Password=") + QuoteValue(value) + QStringLiteral(";Database=d"));
        EXPECT_EQ(text.Value(QStringLiteral("Password")), value);
        EXPECT_EQ(text.Value(QStringLiteral("Server")), QStringLiteral("s"));
        // Exactly Server, Password and Database: a value that leaks out of its quotes would add a
        // pair, and one that runs on would swallow Database.
        EXPECT_EQ(text.Pairs().size(), 3);
    }
    EXPECT_EQ(QuoteValue(QStringLiteral("C:\\db\\nwind.mdb")), QStringLiteral("C:\\db\\nwind.mdb"));
    // The semicolon forces braces, and the inner closing brace is doubled so that it does not end
    // the value: a}b; becomes {a}}b;}. The path above has neither, so it stays bare.
    EXPECT_EQ(QuoteValue(QStringLiteral("a}b;")), QStringLiteral("{a}}b;}"));
}

TEST(ProviderTexts, OrdinaryValuesGiveTheProgramsTexts) {
    // Whole strings are compared, so the order and spelling of the keys are fixed too, not just
    // their values.
    EXPECT_EQ(AccessConnectionText(QStringLiteral("/db/nwind.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/db/nwind.mdb;Persist Security Info=False"));
    EXPECT_EQ(AccessConnectionText(QStringLiteral("/db/p.mdb"), QStringLiteral("secret")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/db/p.mdb;Persist Security Info=False;"
                             "Jet OLEDB:Database Password=secret"));
    EXPECT_EQ(OracleLoginText(QStringLiteral("ORCL"), QStringLiteral("scott"), QStringLiteral("tiger")),
              QStringLiteral("Provider=MSDAORA.1;User ID=scott;Data Source=ORCL;Password=tiger;"
                             "Persist Security Info=False"));
    // Holds the same pairs as the login text, but with Password ahead of User ID, so the two
    // builders cannot stand in for each other here.
    EXPECT_EQ(OracleQueryText(QStringLiteral("ORCL"), QStringLiteral("scott"), QStringLiteral("tiger")),
              QStringLiteral("Provider=MSDAORA.1;Password=tiger;User ID=scott;Data Source=ORCL;"
                             "Persist Security Info=False"));
    EXPECT_EQ(SqlServerConnectionText(QStringLiteral("srv"), QStringLiteral("Northwind"), QStringLiteral("sa"),
                                      QStringLiteral("pw")),
              QStringLiteral("Provider=SQLOLEDB.1;Server=srv;Database=Northwind;User Id=sa;Password=pw"));
    EXPECT_EQ(ExcelConnectionText(QStringLiteral("/x/book.xls")),
              QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};ReadOnly=1;dbq= /x/book.xls"));
}

TEST(ProviderTexts, APasswordCannotAddAttributes) {
    const ConnectionText text = ConnectionText::Parse(SqlServerConnectionText(
        QStringLiteral("srv"), QStringLiteral("db"), QStringLiteral("sa"), QStringLiteral("x;Server=evil;")));
    EXPECT_EQ(text.Value(QStringLiteral("Server")), QStringLiteral("srv"));
    EXPECT_EQ(text.Value(QStringLiteral("Password")), QStringLiteral("x;Server=evil;"));
    // The path needs quoting for its semicolon, the password for its outer spaces, which Parse
    // would trim from a bare value.
    const ConnectionText access = ConnectionText::Parse(
        AccessConnectionText(QStringLiteral("/a;b/c.mdb"), QStringLiteral(" p=w ")));
    EXPECT_EQ(access.Value(QStringLiteral("Data Source")), QStringLiteral("/a;b/c.mdb"));
    EXPECT_EQ(access.Value(QStringLiteral("Jet OLEDB:Database Password")), QStringLiteral(" p=w "));
}
