/*
 * Follows a route to PostgreSQL's client library: NamesPostgresDriver decides from the parsed
 * route whether it goes there, LoginFromRoute turns its keys into the library's keywords, and
 * PostgresLoginFailureNumber sorts a failed login by its message. Each step is checked alone, on
 * texts only, so no server is needed.
 */
#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/postgres/PostgresFailure.h"
#include "platform/data/postgres/PostgresRoute.h"

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

// Joins the pairs in the order LoginFromRoute gives them and without escaping, so the expected
// texts fix the order as well. A value ending in a space shows as two spaces before the next
// keyword.
QString LoginText(const QString& route) {
    QStringList pairs;
    for (const auto& [keyword, value] : LoginFromRoute(ConnectionText::Parse(route)))
        pairs << QString::fromUtf8(keyword + '=' + value);
    return pairs.join(u' ');
}

}  // namespace

TEST(PostgresRoute, ARouteNamingPostgresDriverGoesToItsClientLibrary) {
    for (const char* driver : {"DRIVER={PostgreSQL Unicode}", "DRIVER={PostgreSQL ANSI}", "driver={postgresql}",
                               "DRIVER={PostgreSQL Unicode(x64)}", "DRIVER=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
        EXPECT_TRUE(NamesPostgresDriver(ConnectionText::Parse(QString::fromLatin1(driver) + ";Port=5432"))) << driver;
    // Only the DRIVER key counts: a data source or server that merely has PostgreSQL's name does
    // not match.
    for (const char* driver : {"DRIVER={FreeTDS}", "DRIVER={Oracle}", "DSN=postgres", "SERVER=PostgreSQL"})
        EXPECT_FALSE(NamesPostgresDriver(ConnectionText::Parse(QString::fromLatin1(driver)))) << driver;
}

TEST(PostgresRoute, TheRoutesKeysBecomeTheClientLibrarysKeywords) {
    // Several spellings lead to one keyword: Servername and Server give host, UID and Username
    // give user. In the first route the doubled brace reads as one, so the password is "p;w={x}= "
    // with its last space kept. Keywords from pqopt come ahead of host, in an order that is not
    // the route's. An empty UID gives no user keyword, and client_encoding comes last as UTF8 even
    // when pqopt asks for LATIN1.
    const struct {
        const char* route;
        const char* login;
    } cases[] = {
        {"DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=5433;Database=zvdb;UID=zvtest;PWD={p;w={x}}= }",
         "host=127.0.0.1 port=5433 dbname=zvdb user=zvtest password=p;w={x}=  client_encoding=UTF8"},
        {"DRIVER={PostgreSQL ANSI};Server=db;Username=u;Password=pw;SSLmode=require",
         "host=db user=u password=pw sslmode=require client_encoding=UTF8"},
        // The driver's own options, and ones that would run statements on
        // the session, are left out; pqopt's keywords are taken.
        {"DRIVER={PostgreSQL Unicode};Server=db;pqopt={application_name=zv-mark connect_timeout=3};ReadOnly=1;"
         "UseDeclareFetch=1;LFConversion=1;ConnSettings={set default_transaction_read_only=off}",
         "connect_timeout=3 application_name=zv-mark host=db client_encoding=UTF8"},
        // The route's own encoding cannot be asked for: texts are UTF-8.
        {"DRIVER={PostgreSQL Unicode};pqopt={client_encoding=LATIN1};UID=", "client_encoding=UTF8"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginText(QString::fromLatin1(c.route)), QString::fromLatin1(c.login)) << c.route;
}

TEST(PostgresRoute, ARefusedLoginIsToldFromAnUnreachableServer) {
    // The message is all there is to go by, and single words in it mislead. FATAL begins both
    // kinds, and "role" appears in an unknown role, which is a refused login, and in too many
    // connections, which is not. "does not exist" likewise counts for a role but not for a
    // database.
    const struct {
        const char* message;
        long number;
    } cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user "
         "\"zvtest\"",
         kErrAuthentication},
        {"connection to server at \"db\" failed: fe_sendauth: no password supplied", kErrAuthentication},
        {"FATAL:  pg_hba.conf rejects connection for host \"10.0.0.1\"", kErrAuthentication},
        {"FATAL:  role \"nobody\" does not exist", kErrAuthentication},
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused", kErrGeneralFailure},
        {"FATAL:  database \"nowhere\" does not exist", kErrGeneralFailure},
        {"FATAL:  too many connections for role \"zvone\"", kErrGeneralFailure},
        {"could not translate host name \"nohost\" to address", kErrGeneralFailure},
    };
    for (const auto& c : cases) EXPECT_EQ(PostgresLoginFailureNumber(QString::fromLatin1(c.message)), c.number) << c.message;
}
