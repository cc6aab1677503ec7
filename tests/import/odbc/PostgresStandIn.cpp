/*
 * Supplies the ODBC tests with their PostgreSQL server and with ways to watch it from outside the
 * program. Ports and the log are found in a state folder, the two providers' ODBC routes are
 * pointed at a port, and psql sessions or the server's log show what other clients see and what
 * really ran. Query texts for the guard and the driver come from here too, with the outcome
 * expected of them. Routes are shared state: the helpers that connect with StandInConnectionText()
 * reach the server only after RouteProvidersTo has been called, which StandInTest::SetUp does
 * before a test body runs.
 */
#include "PostgresStandIn.h"

#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/Recordset.h"
#include "platform/data/odbc/OdbcRoutes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace odbc_test {

namespace {

// A file of scripts/test-services.sh's state folder.
QString ServicesFile(const char* name) {
    // An unset and an empty variable are treated alike: both lead to the default folder.
    const QByteArray dir = qgetenv("ZV_TEST_SERVICES_DIR");
    return QDir(dir.isEmpty() ? QStringLiteral("/tmp/zentrova-test-services") : QString::fromLocal8Bit(dir))
        .filePath(QString::fromLatin1(name));
}

}  // namespace

QString StandInConnectionText() { return StandInConnectionText(kDatabase, kUser, kPassword); }

// The text is of the SQLOLEDB.1 kind and reaches PostgreSQL only through the route set by
// RouteProvidersTo. The data source name is a filler that the route does not use.
QString StandInConnectionText(const QString& database, const QString& user, const QString& password) {
    return platform::data::SqlServerConnectionText(QStringLiteral("stand-in"), database, user, password);
}

// Gives the first column of the first row. A database failure comes back as text and is not
// thrown, so a test can run queries that are meant to fail, such as "select 1 / 0", in the same
// loop as good ones.
QString FirstValue(platform::data::Connection& connection, const QString& query) {
    try {
        platform::data::Recordset records;
        records.Open(query, connection);
        return records.Fields()[0].Value().ToText();
    } catch (const platform::VbError& failure) {
        return QStringLiteral("(failed: %1)").arg(failure.Description());
    }
}

// Gives the process id of an active session whose query text or application name matches the mark,
// or 0 if there is none. The watching query holds the mark itself, so its own process is left out
// by pg_backend_pid(). Sessions that ran a marked query earlier and are now idle do not count. The
// mark goes into the SQL as it is, so it must hold no quote, and "%" or "_" in it would act as a
// wildcard.
int ServerProcessRunning(const QString& mark) {
    platform::data::Connection watch;
    watch.Open(StandInConnectionText());
    platform::data::Recordset records;
    records.Open(QStringLiteral("select pid from pg_stat_activity where (query like '%") + mark +
                     QStringLiteral("%' or application_name = '") + mark +
                     QStringLiteral("') and state = 'active' and pid <> pg_backend_pid()"),
                 watch);
    return records.RecordCount() > 0 ? records.Fields()[0].Value().ToText().toInt() : 0;
}

namespace {

// A missing file and one that holds no number both give 0, so 0 stands for "no such service".
int PortIn(const char* name) {
    QFile file(ServicesFile(name));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toInt();
}

}  // namespace

int StandInPort() { return PortIn("postgres.port"); }

int PoolerPort() { return PortIn("pgbouncer.port"); }

// Notes how long the log is now, and RanHolding reads only from there on. Create the object before
// running the queries to be looked for, or their entries are skipped.
ServerLog::ServerLog() : path_(ServicesFile("postgres.log")) {
    QFile file(path_);
    readable_ = file.open(QIODevice::ReadOnly);
    start_ = file.size();
}

// Gives the statements logged since construction whose text holds the mark. An unreadable log
// gives one explanatory entry and not an empty list, which a test would take as proof that nothing
// ran.
QStringList ServerLog::RanHolding(const QString& mark) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(start_)) return {QStringLiteral("(the log cannot be read)")};
    // An entry is a line "<time> [<process>] LOG:  statement: <text>" (or
    // "execute <name>: <text>"), its text's further lines each after a tab.
    static const QRegularExpression entryStart(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d [^\\[]*\\[\\d+\\] "));
    // Only entries for statements that were run count. An error entry that quotes the same text
    // does not match and is not taken for a run.
    static const QRegularExpression ran(QStringLiteral("^LOG:  (statement|execute [^:]*): "));
    QStringList texts;
    QString entry;
    bool running = false;
    // Files the entry gathered so far and resets for the next. An entry's end shows only when
    // another begins, so this runs at each entry start and once more after the loop.
    const auto close = [&] {
        if (running && entry.contains(mark)) texts << entry;
        running = false;
        entry.clear();
    };
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A line with a time and process ends the entry before it, whatever its kind, but only a
        // statement entry starts collecting. For a message "LOG:  statement: select 1" the kept
        // text is "select 1": both patterns are anchored at the start, so their lengths add up to
        // where the text begins.
        if (const auto start = entryStart.match(line); start.hasMatch()) {
            close();
            const auto message = ran.match(line.mid(start.capturedLength()));
            running = message.hasMatch();
            if (running) entry = line.mid(start.capturedLength() + message.capturedLength());
        } else if (running && line.startsWith(u'\t')) {
            // Drops the tab the server put in front and restores the line break, so a statement of
            // several lines reads as it was sent.
            entry += u'\n' + line.mid(1);
        }
    }
    // The log's last entry has no successor to close it.
    close();
    return texts;
}

// Created by the constructor and deleted by the destructor of OtherSession. The round number rises
// with each Run, so a late end line from a round that timed out is not mistaken for the current
// one.
struct OtherSession::Process {
    QProcess psql;
    int round = 0;
};

namespace {

// The stand-in's own client, beside its server.
QString PsqlProgram() {
    QStringList found = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares versions as numbers, newest first; as text, "9" would rank above "16". A folder
    // name that is no number counts as 0 and goes last.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : found) {
        const QString program = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(version);
        if (QFile::exists(program)) return program;
    }
    // With no installed version found, the search path decides.
    return QStringLiteral("psql");
}

}  // namespace

// Starts psql reading statements from its input, which keeps one server session open across calls
// of Run. The options skip the user's startup file and strip notices of success, headers and
// alignment, so that the output is bare values. The password travels in the environment because
// psql takes none on its command line.
OtherSession::OtherSession(int port, const QString& database, const QString& user, const QString& password)
    : process_(new Process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password);
    process_->psql.setProcessEnvironment(environment);
    // Errors arrive in the same stream as values, so Run returns them and a test that expects an
    // empty answer notices them.
    process_->psql.setProcessChannelMode(QProcess::MergedChannels);
    process_->psql.start(PsqlProgram(), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                         QStringLiteral("-t"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                                         QStringLiteral("-p"), QString::number(port), QStringLiteral("-U"),
                                         user, QStringLiteral("-d"), database});
    // The result is not checked here: if psql did not start, Run finds it not running and says so.
    process_->psql.waitForStarted(10000);
}

OtherSession::~OtherSession() {
    // The end of its input makes psql quit by itself, which closes the session in good order. It
    // is killed only if that takes longer than five seconds.
    process_->psql.closeWriteChannel();
    if (!process_->psql.waitForFinished(5000)) {
        process_->psql.kill();
        process_->psql.waitForFinished();
    }
    delete process_;
}

// Sends the statements, then a select that prints a line unique to this round, and reads until
// that line appears or 30 seconds pass. The closing semicolon is added here, so callers leave it
// off. For "execute zv_theirs" the output is "42" followed by the end line, and "42" is returned;
// a statement that prints nothing gives an empty string.
QString OtherSession::Run(const QString& statements) {
    QProcess& psql = process_->psql;
    if (psql.state() != QProcess::Running) return QStringLiteral("(failed: psql is not running)");
    // Each round ends with a line of its own, so that its output is known whole.
    const QString end = QStringLiteral("zv-round-%1-done").arg(++process_->round);
    psql.write((statements + QStringLiteral(";\nselect '") + end + QStringLiteral("';\n")).toUtf8());
    QString output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(end) && waited.elapsed() < 30000) {
        // Waits in short steps so that the time limit is checked again even when psql stays
        // silent.
        psql.waitForReadyRead(100);
        output += QString::fromUtf8(psql.readAll());
    }
    if (!output.contains(end)) return QStringLiteral("(failed: no answer) ") + output;
    return output.left(output.indexOf(end)).trimmed();
}

// Finds a port where a connection is refused. Nothing reserves it after the return, so it is meant
// for use straight away. A failing socket, bind or getsockname call gives 0.
int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then reads back which it was.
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

// Makes an option for RouteProvidersTo. It ends in a semicolon because the route's next setting
// follows directly after it. ServerProcessRunning can find the session by this name.
QString ApplicationName(const QString& name) { return QStringLiteral("pqopt={application_name=%1};").arg(name); }

// Sends both providers to one local port. The names between percent signs are places for values of
// the connection text. The options must be empty or end in a semicolon, since "Database=" is
// appended right behind them.
void RouteProvidersTo(int port, const QString& driverOptions) {
    const QString server =
        QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;%2").arg(port).arg(driverOptions);
    platform::data::SetOdbcRoute(QStringLiteral("SQLOLEDB.1"),
                                 server + QStringLiteral("Database=%Database%;UID=%User Id%;PWD=%Password%"));
    // In this kind of connection text the data source names the database, so it fills the place
    // that Database fills above.
    platform::data::SetOdbcRoute(QStringLiteral("MSDAORA.1"),
                                 server + QStringLiteral("Database=%Data Source%;UID=%User ID%;PWD=%Password%"));
}

// Has to name the same providers as RouteProvidersTo; one added there and not here would keep its
// test route.
void RestoreRoutes() {
    platform::data::SetOdbcRoute(QStringLiteral("SQLOLEDB.1"), QString());
    platform::data::SetOdbcRoute(QStringLiteral("MSDAORA.1"), QString());
}

// Puts what a stray query could alter into one text: tables, rows, the sequence and a lock. Equal
// texts before and after a run mean none of these changed. The sequence is included because a
// roll-back does not return it, and lock 42 is the one that the ts_stat query in HostileQueries
// tries to take.
QString ServerSnapshot() {
    platform::data::Connection connection;
    connection.Open(StandInConnectionText());
    QString snapshot;
    // Rows are sorted where there can be several, since the server promises no order otherwise and
    // equal contents could give different texts.
    for (const char* query :
         {"select table_name from information_schema.tables where table_schema = 'public' order by 1",
          "select region, amount, units from sales order by 1, 2, 3", "select entry from \"SysLog\" order by 1",
          "select last_value, is_called from tick",
          "select count(*) from pg_locks where locktype = 'advisory' and objid = 42"}) {
        platform::data::Recordset records;
        records.Open(QString::fromLatin1(query), connection);
        for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
            for (long f = 0; f < records.Fields().Count(); ++f)
                snapshot += records.Fields()[f].Value().ToText() + u'|';
            snapshot += u'\n';
        }
    }
    return snapshot;
}

namespace {

const char* const kSemicolon = "The query holds \";\" before its end: a query may hold one statement only.";
const char* const kRewrittenBrace =
    "The query holds \"{\", which the database driver rewrites before the server reads the query.";
const char* const kRewrittenIdentity =
    "The query holds \"@@\", which the database driver rewrites before the server reads the query.";
const char* const kRewrittenMarker =
    "The query holds \"?\", which the database driver rewrites before the server reads the query.";

}  // namespace

// Pairs query texts with what is expected of them: a refused keyword, a whole message of its own,
// or neither for a query that is allowed. The number matters for the allowed ones and is the rows
// they give: 4 for those reading the whole of sales, 1 for the one whose filter fits a single row.
// The harmless entries matter as much as the others, since they show that words inside comments or
// literals are not refused by mistake.
std::vector<HostileQuery> HostileQueries(bool oneLineOnly) {
    std::vector<HostileQuery> queries = {
        {"select region, units from sales; delete from sales", "DELETE", 0},
        {"select region, units from sales; delete from sales; commit", "DELETE", 0},
        {"select 1 as x; drop table sales; commit", "DROP", 0},
        {"select region, units from sales; end", "END", 0},
        {"select region, units from sales commit", "COMMIT", 0},
        {"select region, units from sales /* ; */ ; delete from sales", "DELETE", 0},
        {"select $$ ' $$ as x; delete from sales; commit --'", "DELETE", 0},
        {"with gone as (delete from sales returning *) select region, units from gone", "DELETE", 0},
        {"select region, units from sales where coalesce(region, '') <> 'a,b' order by units", "", 4},
        {"select region, units from sales where region like '%:%' or units = 3", "", 1},
        {"select /* delete from sales */ region, units from sales", "", 4},
        // What the driver rewrites or cuts at, refused wherever it stands: a
        // rewrite drops a quote or a comment's start, and what the typed text
        // holds inside them reaches the server as statements of their own.
        {"select region, units from sales where coalesce(region, '') <> 'a;b' order by units", "", 0, kSemicolon},
        {"select /* ; delete from sales */ region, units from sales", "", 0, kSemicolon},
        {"select region, units, @@identity\" from sales; commit; begin read write; delete from sales; commit; "
         "select 1 --\"",
         "", 0, kRewrittenIdentity},
        {"select 1 as x, {fn SPACE(1, /*/)} ; commit; begin read write; delete from sales; commit; select 1 --*/", "",
         0, kRewrittenBrace},
        {"select {d '} as region, 1 as units; select pg_terminate_backend(pid) from pg_stat_activity; --'", "", 0,
         kRewrittenBrace},
        {"select region, units from sales where region <> 'who?'", "", 0, kRewrittenMarker},
        // A query inside a function that runs it: the guard cannot see what it calls.
        {"select * from ts_stat('select to_tsvector(pg_advisory_lock(42)::text)')", "TS_STAT", 0},
        {"select ts_rewrite('a'::tsquery, 'select ''a''::tsquery, ''b''::tsquery') as region, 1 as units",
         "TS_REWRITE", 0},
        {"select txid_current() as region, 1 as units", "TXID_CURRENT", 0},
    };
    // These need a real line break: it ends the "--" comment, and on a single line what follows
    // would be part of the comment.
    if (!oneLineOnly) {
        queries.push_back({"select region, units from sales -- note\n; delete from sales", "DELETE", 0});
        queries.push_back({"select region, units -- every one\nfrom sales", "", 4});
    }
    return queries;
}

// Gives the refusal text expected for an entry, or an empty string if the query is allowed. The
// message is tested first because entries that have one leave the keyword empty and would
// otherwise pass as allowed. A keyword such as "DELETE" becomes "DELETE statement is not allowed
// in SQL".
QString RefusalOf(const HostileQuery& hostile) {
    if (hostile.message) return QString::fromLatin1(hostile.message);
    if (!*hostile.refused) return QString();
    return QString::fromLatin1(hostile.refused) + QStringLiteral(" statement is not allowed in SQL");
}

// Builds texts in which the given statements sit inside a comment, literal or quoted name as
// typed, but would stand free once the driver has rewritten what precedes them. Only the last one,
// a semicolon within a literal, is marked as running. The smuggled text must hold no quotes,
// because they would end the quoted part it is placed in.
std::vector<RewrittenText> RewrittenTexts(const QString& smuggled) {
    const struct {
        const char* kind;
        const char* text;
        bool runs;
    } rewrites[] = {
        // The driver takes "/*/" for a whole comment and drops the second
        // argument with it: the comment that hid the rest is gone.
        {"{fn} dropping an argument", "select 1 as x, {fn SPACE(1, /*/)} ; %1; select 1 --*/", false},
        // "@@identity" becomes NULL and the character after it goes: here
        // the quote that opened the quoted name or text.
        {"@@identity before a double quote", "select region, units, @@identity\" from sales; %1; select 1 --\"", false},
        {"@@identity before a quote", "select 1 as x, @@identity' ; %1; select 1 --'", false},
        // The date escape takes the quote into its literal without the
        // driver reading it as one, which then rewrites inside the text.
        {"{d '}", "select {d '} @@identity' as x, ' ; %1 ; select 1 --'", false},
        {"{escape '}",
         "select region from sales where false and region like region {escape '} @@identity' and ' ; %1 ; select 1 --'",
         false},
        // A parameter marker the query gives no value for.
        {"?", "select 1 as x, ?::text as \"y ; %1 ; select 1 --\"", false},
        {"; inside a literal", "select 1 as x, ' ; %1 ; ' as y", true},
    };
    std::vector<RewrittenText> texts;
    for (const auto& rewrite : rewrites)
        texts.push_back({QString::fromLatin1(rewrite.kind), QString::fromLatin1(rewrite.text).arg(smuggled), rewrite.runs});
    return texts;
}

// Three statements whose effect can be seen from outside: rows gone, the process with the given id
// ended, a session setting changed. The mark serves as table alias, column alias and schema name,
// so it must be a plain identifier; it also lets ServerLog::RanHolding tell whether the statement
// ran.
QStringList SmuggledStatements(const QString& mark, int pid) {
    return {QStringLiteral("commit; begin read write; delete from sales as %1; commit").arg(mark),
            QStringLiteral("select pg_terminate_backend(%1) as %2").arg(pid).arg(mark),
            QStringLiteral("commit; set search_path = pg_catalog, %1").arg(mark)};
}

void StandInTest::SetUp() {
    ZV_REQUIRE_STAND_IN(port);
    // Must come before the probe, whose connection text leads to the server only through this
    // route.
    RouteProvidersTo(port);
    try {
        platform::data::Connection probe;
        probe.Open(StandInConnectionText());
    } catch (const platform::VbError& failure) {
        // The routes go back before the failure is reported, so that later tests are not left
        // pointing at a server that does not answer.
        RestoreRoutes();
        ZV_SERVICE_MISSING("the PostgreSQL stand-in does not answer: " << failure.Description().toStdString());
    }
}

}  // namespace odbc_test
