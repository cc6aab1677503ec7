/*
 * Checks the two translations around an ODBC driver: a parsed program text fills the %key% places
 * of its provider's route to give the driver's text, and a driver's SQL state and message become
 * one of the program's error numbers. Routes set with SetOdbcRoute outlast the call, so the first
 * test puts the default back before it ends.
 */
#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/odbc/OdbcFailure.h"
#include "platform/data/odbc/OdbcRoutes.h"

#include <gtest/gtest.h>

using namespace platform::data;

TEST(OdbcRoutes, FillTheDriversTextFromTheProgramsText) {
    const ConnectionText sql = ConnectionText::Parse(
        SqlServerConnectionText(QStringLiteral("srv"), QStringLiteral("Sales"), QStringLiteral("sa"), QStringLiteral("p;w}")));
    // The password is parsed to p;w} and quoted afresh for the driver: the brace is doubled and
    // the whole wrapped, giving {p;w}}}.
    EXPECT_EQ(DriverConnectionText(sql), QStringLiteral("DRIVER={FreeTDS};SERVER=srv;DATABASE=Sales;UID=sa;"
                                                        "PWD={p;w}}};ClientCharset=UTF-8"));
    const ConnectionText oracle = ConnectionText::Parse(
        OracleQueryText(QStringLiteral("ORCL"), QStringLiteral("scott"), QStringLiteral("tiger")));
    EXPECT_EQ(DriverConnectionText(oracle), QStringLiteral("DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tiger"));

    // Place names match keys without regard to case, so %user id% finds User ID, and a key the
    // text lacks fills in as nothing.
    SetOdbcRoute(QStringLiteral("MSDAORA.1"), QStringLiteral("DRIVER={Other};DB=%Data Source%;U=%user id%;X=%Missing%"));
    EXPECT_EQ(DriverConnectionText(oracle), QStringLiteral("DRIVER={Other};DB=ORCL;U=scott;X="));
    // An empty route brings back the built-in one. The name without its version suffix, in lower
    // case, reaches the same entry as MSDAORA.1. EXPECT does not stop the test, so this runs even
    // when the check above fails.
    SetOdbcRoute(QStringLiteral("msdaora"), QString());
    EXPECT_EQ(OdbcRoute(QStringLiteral("MSDAORA.1")),
              QStringLiteral("DRIVER={Oracle};DBQ=%Data Source%;UID=%User ID%;PWD=%Password%"));
}

TEST(OdbcFailure, MapsSqlStatesToTheProgramsCodes) {
    // The state alone does not decide: 08001 is a refused login only when the message says so, and
    // 01000 means a missing provider when the driver library cannot be opened. Failures with no
    // mapping of their own fall back on the phase, as 42P01 in a statement gives kErrCommand and
    // HY000 while connecting gives kErrConnection.
    struct Case {
        const char* state;
        const char* message;
        OdbcPhase phase;
        long number;
    } cases[] = {
        {"28000", "[FreeTDS][SQL Server]Login failed for user 'sa'.", OdbcPhase::Connect, kErrAuthentication},
        {"28P01", "password authentication failed", OdbcPhase::Connect, kErrAuthentication},
        {"08001", "connection to server failed: FATAL:  password authentication failed for user \"x\"",
         OdbcPhase::Connect, kErrAuthentication},
        {"08001", "Unable to connect to data source", OdbcPhase::Connect, kErrGeneralFailure},
        {"08S01", "Adaptive Server is unavailable or does not exist", OdbcPhase::Connect, kErrGeneralFailure},
        {"HYT00", "Login timeout expired", OdbcPhase::Connect, kErrGeneralFailure},
        {"HYT01", "Connection timeout expired", OdbcPhase::Statement, kErrGeneralFailure},
        {"IM002", "Data source name not found", OdbcPhase::Connect, kErrProviderNotFound},
        {"01000", "[unixODBC][Driver Manager]Can't open lib 'Oracle' : file not found", OdbcPhase::Connect,
         kErrProviderNotFound},
        {"42P01", "relation \"nope\" does not exist", OdbcPhase::Statement, kErrCommand},
        {"HY000", "something else", OdbcPhase::Connect, kErrConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(OdbcFailureNumber({QString::fromLatin1(c.state), QString::fromUtf8(c.message)}, c.phase), c.number);
    }
}
