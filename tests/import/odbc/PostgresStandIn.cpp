#include "PostgresStandIn.h"

#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/odbc/OdbcRoutes.h"

#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace odbc_test {

int StandInPort() {
    const QByteArray dir = qgetenv("ZV_TEST_SERVICES_DIR");
    QFile file(QDir(dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : QString::fromLocal8Bit(dir))
                   .filePath(QStringLiteral("postgres.port")));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toInt();
}

int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);  // bound, never listened, now closed
    return port;
}

void RouteProvidersTo(int port) {
    const QString server = QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;").arg(port);
    platform::data::SetOdbcRoute(QStringLiteral("SQLOLEDB.1"),
                                 server + QStringLiteral("Database=%Database%;UID=%User Id%;PWD=%Password%"));
    platform::data::SetOdbcRoute(QStringLiteral("MSDAORA.1"),
                                 server + QStringLiteral("Database=%Data Source%;UID=%User ID%;PWD=%Password%"));
}

void RestoreRoutes() {
    platform::data::SetOdbcRoute(QStringLiteral("SQLOLEDB.1"), QString());
    platform::data::SetOdbcRoute(QStringLiteral("MSDAORA.1"), QString());
}

void StandInTest::SetUp() {
    const int port = StandInPort();
    if (port == 0) GTEST_SKIP() << "the PostgreSQL stand-in is not running (scripts/test-services.sh start)";
    RouteProvidersTo(port);
    try {
        platform::data::Connection probe;
        probe.Open(platform::data::SqlServerConnectionText(QStringLiteral("stand-in"), kDatabase, kUser, kPassword));
    } catch (const platform::VbError& failure) {
        RestoreRoutes();
        GTEST_SKIP() << "the PostgreSQL stand-in does not answer: " << failure.Description().toStdString();
    }
}

}  // namespace odbc_test
