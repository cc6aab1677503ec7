// A million rows of five columns (an integer, a text, a figure, a double
// and a date) from PostgreSQL into the data view: the SQL Server pane's
// login done, the query typed, from its button's press until the record
// list holds every row and the window has painted it. bench/compare.sh runs
// it in a fresh process per round beside `psql -At` on the same text, on
// the server scripts/test-services.sh starts, and compares the times and
// the peak memory of the two processes.
//
//   bench_server_query --make-table   fills the table big (once)
//   bench_server_query --run          one run: prints "<ms> <peak KiB>"
//
// The server: ZV_BENCH_PG_PORT, the test services' login, their database for
// the benchmarks (zvbench).
#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "platform/data/odbc/OdbcRoutes.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Entry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "../support/ProgramSession.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <libpq-fe.h>
#include <string>

namespace {

constexpr qsizetype kRows = 1'000'000;
const char* const kQuery = "select id, region, amt, ratio, d from big where id <= 1000000";

int Port() { return qEnvironmentVariableIntValue("ZV_BENCH_PG_PORT"); }

// The table, made once through the client library as the test login.
int MakeTable() {
    const QByteArray login = QStringLiteral("host=127.0.0.1 port=%1 dbname=zvbench user=zvtest password=zvtest-pw")
                                 .arg(Port())
                                 .toUtf8();
    PGconn* connection = PQconnectdb(login.constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(connection));
        PQfinish(connection);
        return 1;
    }
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
    bool ok = true;
    for (const char* statement :
         {"create table if not exists big as select id, 'region ' || (id % 50) as region, "
          "(id * 1.37)::numeric(12, 2) as amt, id / 7.0::float8 as ratio, "
          "date '2000-01-01' + (id % 10000)::int as d from generate_series(1, 1000000) as id",
          "vacuum analyze big"}) {
        PGresult* made = PQexec(connection, statement);
        if (PQresultStatus(made) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s", PQresultErrorMessage(made));
            ok = false;
        }
        PQclear(made);
    }
    PQfinish(connection);
    return ok ? 0 : 1;
}

long long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    long long kb = 0;
    while (status >> word)
        if (word == "VmHWM:") status >> kb;
    return kb;
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

int Run(int argc, char** argv) {
    QApplication app(argc, argv);
    bench_support::ProgramSession session;
    shell::StartProgram(QString());
    platform::data::SetOdbcRoute(
        QStringLiteral("SQLOLEDB.1"),
        QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=%Database%;UID=%User Id%;"
                       "PWD=%Password%")
            .arg(Port()));
    // As the SQL Server pane leaves it once its login has listed the tables.
    import::gSqlServer = QStringLiteral("stand-in");
    import::gSqlCatalog = QStringLiteral("zvbench");
    import::gSqlUser = QStringLiteral("zvtest");
    import::gSqlPassword = QStringLiteral("zvtest-pw");
    state::SetSource(state::Source::SqlServer);
    import::frmImportShow& view = platform::Load<import::frmImportShow>();
    view.resize(900, 700);
    view.show();
    Settle();
    view.txtSql->setPlainText(QString::fromLatin1(kQuery));

    const auto start = std::chrono::steady_clock::now();
    view.cmdSQL->click();
    Settle();
    view.repaint();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (state::ImportedTable().RowCount() != kRows) {
        std::fprintf(stderr, "the data view holds %lld rows: %s\n",
                     static_cast<long long>(state::ImportedTable().RowCount()),
                     qPrintable(session.dialogs.service.MessageLog().join(QStringLiteral("; "))));
        return 1;
    }
    std::printf("%.1f %lld\n", ms, PeakKiB());
    std::fflush(stdout);
    platform::FormRegistry::Instance().DiscardAll();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (Port() == 0) {
        std::fprintf(stderr, "ZV_BENCH_PG_PORT names no server\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--make-table") == 0) return MakeTable();
    if (argc > 1 && std::strcmp(argv[1], "--run") == 0) return Run(argc, argv);
    std::fprintf(stderr, "usage: bench_server_query --make-table | --run\n");
    return 2;
}
