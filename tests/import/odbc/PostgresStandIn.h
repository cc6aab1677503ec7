#pragma once
// The PostgreSQL server that scripts/test-services.sh starts stands in for
// SQL Server and Oracle: both providers are routed to its ODBC driver.
#include <QString>
#include <gtest/gtest.h>

namespace odbc_test {

// Logins and databases the script creates.
inline const QString kDatabase = QStringLiteral("zvdb");
inline const QString kEmptyDatabase = QStringLiteral("zvempty");
inline const QString kUser = QStringLiteral("zvtest");
inline const QString kPassword = QStringLiteral("zvtest-pw");
inline const QString kQuotingUser = QStringLiteral("zvquote");
inline const QString kQuotingPassword = QStringLiteral("p;w={x}= ");

// The server's port, 0 when the script has not started it.
int StandInPort();
// A loopback port on which nothing listens.
int ClosedLoopbackPort();
// Sends both providers to the PostgreSQL driver at that port on 127.0.0.1;
// the SQL Server catalog and the Oracle service name become the database.
void RouteProvidersTo(int port);
void RestoreRoutes();

// Routes both providers to the stand-in; skips when it is not running.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { RestoreRoutes(); }
};

}  // namespace odbc_test
