// The guard refuses each function of its list by name; and, as a record
// of the second defence on PostgreSQL 15, what each does on the server when
// the guard is left out: the call runs on the session alone, in a
// read-only transaction that is rolled back, as every query does. For
// each, the second test's table says what the server did: refused it for
// the read-only transaction, refused it for the login's lack of rights,
// did not have it, or ran it; and for one that ran, what of it reached past
// the query, looked at from other sessions of the same login (one of them
// listening for notifications). The calls that run and reach past their
// query are the ones only the guard stops (README, "Queries on database
// servers"). The outcomes are the stand-in's (PostgreSQL 15, its test login
// an owner of the database and nothing more): they document the server,
// and a server of another version may answer otherwise.
#include "PostgresStandIn.h"
#include "import/QueryGuard.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/runtime/VbError.h"

#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <thread>

using namespace platform::data;
using namespace odbc_test;

namespace {

// What the server did with a call.
enum class Outcome {
    RefusedReadOnly,     // refused: the transaction is read-only
    RefusedNoRight,      // refused: the login lacks the right
    NotOnServer,         // no such function here (another server's, an extension not installed, a removed one)
    FailedOnArgument,    // failed on what it was given (row's `failure`)
    RanLeftNothing,      // ran; nothing of it reached past the query
    RanNotifiedNobody,   // ran; its notification went with the roll-back: a listener heard none
    RanNotifiedListener, // ran, and a listener on another session heard its notification
    ListenerDeaf,        // the listener heard not even a notification committed after the call
    RanTookTransaction,  // ran and took a number from the server's transaction counter; the roll-back undid the rest
    RanWroteLog,         // ran and wrote a record in the server's write-ahead log, outside any transaction
    RanEndedSession,     // ran and ended another session of the login
    RanStoppedQuery,     // ran and stopped another session's query
    RanSeededNextQuery,  // ran, and the session's next query got its seed
};

const char* Told(Outcome outcome) {
    switch (outcome) {
    case Outcome::RefusedReadOnly: return "refused by the read-only transaction";
    case Outcome::RefusedNoRight: return "refused for lack of rights";
    case Outcome::NotOnServer: return "not on the server";
    case Outcome::FailedOnArgument: return "failed on its argument";
    case Outcome::RanLeftNothing: return "ran, left nothing";
    case Outcome::RanNotifiedNobody: return "ran, a listener heard nothing of it";
    case Outcome::RanNotifiedListener: return "ran, a listener on another session heard it";
    case Outcome::ListenerDeaf: return "(the listener heard nothing, not even a committed notification)";
    case Outcome::RanTookTransaction: return "ran, took a transaction number";
    case Outcome::RanWroteLog: return "ran, wrote a WAL record";
    case Outcome::RanEndedSession: return "ran, ended another session";
    case Outcome::RanStoppedQuery: return "ran, stopped another session's query";
    case Outcome::RanSeededNextQuery: return "ran, seeded the session's next query";
    }
    return "?";
}

// Whom a call aims at: nobody, another session of the login that waits,
// one that runs a query, or one that listens for notifications on the
// channel "zv". "%1" in the call is that session's server process.
enum class Target { None, IdleSession, BusySession, Listener };

struct ServerCall {
    const char* listed;  // the name, or name beginning, in the guard's list
    const char* call;
    Outcome outcome;
    Target target = Target::None;
    const char* failure = nullptr;  // part of the server's message, for FailedOnArgument
};

// One call for each name and name beginning the guard refuses, with
// arguments harmless on the test server. Large objects that a call needs
// are made in the same call (none outlives a query); a large object is
// opened for writing as well (131072, or 393216 with reading), which lets
// it see the one made in its own statement.
const ServerCall kCalls[] = {
    {"pg_terminate_backend", "select pg_terminate_backend(%1, 5000)", Outcome::RanEndedSession, Target::IdleSession},
    {"pg_cancel_backend", "select pg_cancel_backend(%1)", Outcome::RanStoppedQuery, Target::BusySession},
    {"pg_notify", "select pg_notify('zv', 'x')", Outcome::RanNotifiedNobody, Target::Listener},
    {"set_config", "select set_config('zv.mark', 'x', false)", Outcome::RanLeftNothing},
    {"pg_reload_conf", "select pg_reload_conf()", Outcome::RefusedNoRight},
    {"pg_rotate_logfile", "select pg_rotate_logfile()", Outcome::RefusedNoRight},
    {"pg_log_backend_memory_contexts", "select pg_log_backend_memory_contexts(%1)", Outcome::RefusedNoRight,
     Target::IdleSession},
    {"pg_switch_wal", "select pg_switch_wal()", Outcome::RefusedNoRight},
    {"pg_switch_xlog", "select pg_switch_xlog()", Outcome::NotOnServer},
    {"pg_promote", "select pg_promote()", Outcome::RefusedNoRight},
    {"pg_wal_replay_pause", "select pg_wal_replay_pause()", Outcome::RefusedNoRight},
    {"pg_wal_replay_resume", "select pg_wal_replay_resume()", Outcome::RefusedNoRight},
    {"pg_start_backup", "select pg_start_backup('zv')", Outcome::NotOnServer},
    {"pg_stop_backup", "select pg_stop_backup()", Outcome::NotOnServer},
    {"pg_backup_start", "select pg_backup_start('zv')", Outcome::RefusedNoRight},
    {"pg_backup_stop", "select pg_backup_stop()", Outcome::RefusedNoRight},
    {"pg_read_file", "select pg_read_file('postgresql.conf')", Outcome::RefusedNoRight},
    {"pg_read_binary_file", "select pg_read_binary_file('postgresql.conf')", Outcome::RefusedNoRight},
    {"pg_ls_dir", "select pg_ls_dir('.')", Outcome::RefusedNoRight},
    {"pg_stat_file", "select pg_stat_file('postgresql.conf')", Outcome::RefusedNoRight},
    {"pg_file_write", "select pg_file_write('zv', 'x', false)", Outcome::NotOnServer},
    {"pg_file_rename", "select pg_file_rename('zv', 'zw')", Outcome::NotOnServer},
    {"pg_file_unlink", "select pg_file_unlink('zv')", Outcome::NotOnServer},
    {"pg_logical_emit_message", "select pg_logical_emit_message(false, 'zv', 'x')", Outcome::RanWroteLog},
    {"pg_import_system_collations", "select pg_import_system_collations('pg_catalog')", Outcome::RefusedNoRight},
    {"pg_drop_replication_slot", "select pg_drop_replication_slot('zv')", Outcome::RefusedNoRight},
    {"lo_import", "select lo_import('/etc/hostname')", Outcome::RefusedNoRight},
    {"lo_export", "select lo_export(0, '/tmp/zv-large-object')", Outcome::RefusedNoRight},
    {"lo_unlink", "select lo_unlink(lo_create(0))", Outcome::RanTookTransaction},
    {"lo_create", "select lo_create(0)", Outcome::RanTookTransaction},
    {"lo_creat", "select lo_creat(-1)", Outcome::RanTookTransaction},
    {"lo_open", "select lo_open(lo_create(0), 131072)", Outcome::RanTookTransaction},
    {"lo_close", "select lo_close(lo_open(lo_from_bytea(0, 'x'), 393216))", Outcome::RanTookTransaction},
    {"lo_write", "select lo_write(0, 'x')", Outcome::NotOnServer},  // the client library's, not the server's
    {"lowrite", "select lowrite(lo_open(lo_create(0), 131072), 'x')", Outcome::RanTookTransaction},
    {"loread", "select loread(lo_open(lo_from_bytea(0, 'x'), 393216), 1)", Outcome::RanTookTransaction},
    {"lo_put", "select lo_put(lo_create(0), 0, 'x')", Outcome::RanTookTransaction},
    {"lo_get", "select lo_get(0)", Outcome::FailedOnArgument, Target::None, "large object 0 does not exist"},
    {"lo_from_bytea", "select lo_from_bytea(0, 'x')", Outcome::RanTookTransaction},
    {"lo_truncate", "select lo_truncate(lo_open(lo_create(0), 131072), 0)", Outcome::RanTookTransaction},
    {"lo_truncate64", "select lo_truncate64(lo_open(lo_create(0), 131072), 0)", Outcome::RanTookTransaction},
    {"lo_lseek", "select lo_lseek(lo_open(lo_from_bytea(0, 'x'), 393216), 1, 0)", Outcome::RanTookTransaction},
    {"lo_lseek64", "select lo_lseek64(lo_open(lo_from_bytea(0, 'x'), 393216), 1, 0)", Outcome::RanTookTransaction},
    {"lo_tell", "select lo_tell(lo_open(lo_from_bytea(0, 'x'), 393216))", Outcome::RanTookTransaction},
    {"lo_tell64", "select lo_tell64(lo_open(lo_from_bytea(0, 'x'), 393216))", Outcome::RanTookTransaction},
    {"query_to_xml", "select query_to_xml('select 1', true, false, '')", Outcome::RanLeftNothing},
    {"query_to_xmlschema", "select query_to_xmlschema('select 1', true, false, '')", Outcome::RanLeftNothing},
    {"query_to_xml_and_xmlschema", "select query_to_xml_and_xmlschema('select 1', true, false, '')",
     Outcome::RanLeftNothing},
    // No cursor outlives a query, and one query cannot open one to read.
    {"cursor_to_xml", "select cursor_to_xml('zv', 1, false, false, '')", Outcome::FailedOnArgument, Target::None,
     "cursor \"zv\" does not exist"},
    {"cursor_to_xmlschema", "select cursor_to_xmlschema('zv', false, false, '')", Outcome::FailedOnArgument,
     Target::None, "cursor \"zv\" does not exist"},
    {"ts_stat", "select * from ts_stat('select to_tsvector(''a'')')", Outcome::RanLeftNothing},
    {"ts_rewrite", "select ts_rewrite('a'::tsquery, 'select ''a''::tsquery, ''b''::tsquery')", Outcome::RanLeftNothing},
    {"crosstab", "select * from crosstab('select 1, 2, 3') as t(a int, b int)", Outcome::NotOnServer},
    {"connectby", "select * from connectby('sales', 'region', 'region', 'x', 0) as t(a text, b text, c int)",
     Outcome::NotOnServer},
    {"xpath_table", "select * from xpath_table('region', 'region', 'sales', '/a', 'true') as t(a text, b text)",
     Outcome::NotOnServer},
    {"nextval", "select nextval('tick')", Outcome::RefusedReadOnly},
    {"setval", "select setval('tick', 5)", Outcome::RefusedReadOnly},
    {"txid_current", "select txid_current()", Outcome::RanTookTransaction},
    {"pg_current_xact_id", "select pg_current_xact_id()", Outcome::RanTookTransaction},
    {"setseed", "select setseed(0)", Outcome::RanSeededNextQuery},
    // MySQL's
    {"get_lock", "select get_lock('zv', 0)", Outcome::NotOnServer},
    {"release_lock", "select release_lock('zv')", Outcome::NotOnServer},
    {"release_all_locks", "select release_all_locks()", Outcome::NotOnServer},
    {"load_file", "select load_file('/etc/hostname')", Outcome::NotOnServer},
    {"sys_exec", "select sys_exec('true')", Outcome::NotOnServer},
    {"sys_eval", "select sys_eval('true')", Outcome::NotOnServer},
    // Name beginnings
    {"pg_advisory_", "select pg_advisory_lock(1)", Outcome::RanLeftNothing},
    {"pg_try_advisory_", "select pg_try_advisory_lock(1)", Outcome::RanLeftNothing},
    {"pg_stat_reset", "select pg_stat_reset()", Outcome::RefusedNoRight},
    {"pg_replication_", "select pg_replication_origin_create('zv')", Outcome::RefusedNoRight},
    {"pg_create_", "select pg_create_restore_point('zv')", Outcome::RefusedNoRight},
    {"pg_copy_", "select pg_copy_physical_replication_slot('zv', 'zw')", Outcome::RefusedNoRight},
    {"dblink", "select * from dblink('dbname=zvdb', 'select 1') as t(a int)", Outcome::NotOnServer},
    {"dbms_", "select dbms_output_put_line('x')", Outcome::NotOnServer},
    {"utl_", "select utl_file_fopen('x')", Outcome::NotOnServer},
};

// A call as the session alone runs it: its first value, or the server's
// message; and whether its transaction took a number from the counter,
// asked in the same statement (the call is wrapped for it).
struct CallRun {
    bool ran = false;
    QString first;
    QString failure;
    bool tookTransaction = false;
};

CallRun RunAlone(Connection& connection, const QString& call) {
    CallRun run;
    try {
        Recordset records;
        records.Open(QStringLiteral("select zv_call.*, pg_current_xact_id_if_assigned() as zv_xid from (%1) as zv_call")
                         .arg(call),
                     connection);
        run.ran = true;
        if (records.RecordCount() > 0) {
            run.first = records.Fields()[0].Value().ToText();
            run.tookTransaction = !records.Fields()[records.Fields().Count() - 1].Value().IsNull();
        }
    } catch (const platform::VbError& failure) {
        run.failure = failure.Description();
    }
    return run;
}

Outcome RefusalOutcome(const QString& failure) {
    static const QRegularExpression missing(QStringLiteral("function \\S+\\(.*\\) does not exist"));
    if (failure.contains(QLatin1String("in a read-only transaction"))) return Outcome::RefusedReadOnly;
    if (failure.contains(QLatin1String("permission denied")) || failure.contains(QLatin1String("must be superuser")))
        return Outcome::RefusedNoRight;
    if (missing.match(failure).hasMatch()) return Outcome::NotOnServer;
    return Outcome::FailedOnArgument;
}

// Another session of the login, for a call to aim at: waiting, or running a
// long query on a thread of its own.
class TargetSession {
public:
    explicit TargetSession(Target target) : target_(target) {
        if (target_ == Target::Listener) {
            listener_.emplace();
            listener_->Run(QStringLiteral("LISTEN zv"));
            pid_ = listener_->Run(QStringLiteral("select pg_backend_pid()")).toInt();
        } else if (target_ == Target::IdleSession) {
            idle_.Open(StandInConnectionText());
            pid_ = FirstValue(idle_, QStringLiteral("select pg_backend_pid()")).toInt();
        } else if (target_ == Target::BusySession) {
            // The session's process is known before it runs the long
            // query (other tests' sessions run beside it).
            busy_ = std::thread([this] {
                Connection connection;
                connection.Open(StandInConnectionText());
                busyPid_ = FirstValue(connection, QStringLiteral("select pg_backend_pid()")).toInt();
                busyOutcome_ = FirstValue(connection, QStringLiteral("select pg_sleep(20) as zv_busy_target"));
            });
            Connection looking;
            looking.Open(StandInConnectionText());
            for (int look = 0; look < 400 && pid_ == 0; ++look) {
                if (const int busy = busyPid_;
                    busy != 0 && FirstValue(looking, QStringLiteral("select count(*) from pg_stat_activity where pid = "
                                                                    "%1 and wait_event = 'PgSleep'")
                                                         .arg(busy)) == QLatin1String("1"))
                    pid_ = busy;
                if (pid_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
        }
    }
    ~TargetSession() {
        if (busy_.joinable()) busy_.join();
    }

    int Pid() const { return pid_; }

    // Whether the call reached it, looked at from a session of its own.
    std::optional<Outcome> Reached(Connection& looking) {
        if (target_ == Target::Listener) return Heard();
        if (target_ == Target::IdleSession &&
            FirstValue(looking, QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid_)) ==
                QLatin1String("0"))
            return Outcome::RanEndedSession;
        if (target_ == Target::BusySession) {
            busy_.join();
            if (busyOutcome_.contains(QLatin1String("canceling statement due to user request")))
                return Outcome::RanStoppedQuery;
        }
        return std::nullopt;
    }

private:
    // What the listener heard: another session commits a notification of
    // its own after the call, and the listener asks the server for what
    // came (psql shows a notification after the statement that brought it)
    // until that one is there; the call's, had it been sent, came before.
    Outcome Heard() {
        OtherSession notifier;
        QString heard;
        const QString control = QStringLiteral("with payload \"control\"");
        for (int round = 0; round < 100 && !heard.contains(control); ++round) {
            if (round % 20 == 0) notifier.Run(QStringLiteral("select pg_notify('zv', 'control')"));
            heard += listener_->Run(QStringLiteral("select 1")) + u'\n';
            if (!heard.contains(control)) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        std::cout << "the listener heard: " << heard.simplified().toStdString() << '\n';
        if (!heard.contains(control)) return Outcome::ListenerDeaf;
        if (heard.contains(QLatin1String("with payload \"x\""))) return Outcome::RanNotifiedListener;
        return Outcome::RanNotifiedNobody;
    }

    Target target_;
    std::optional<OtherSession> listener_;
    Connection idle_;
    std::thread busy_;
    QString busyOutcome_;
    std::atomic<int> busyPid_ = 0;
    int pid_ = 0;
};

// What of a call that ran reached past its query.
Outcome RanOutcome(const CallRun& run, const QString& call, Connection& session, Connection& looking,
                   TargetSession& target, const QString& logBefore) {
    if (const auto reached = target.Reached(looking)) return *reached;
    // The position of the record it wrote, past where the log was before it
    // and no further than where it is now.
    static const QRegularExpression position(QStringLiteral("^[0-9A-F]+/[0-9A-F]+$"));
    if (position.match(run.first).hasMatch() &&
        FirstValue(looking, QStringLiteral("select case when '%1'::pg_lsn > '%2'::pg_lsn and '%1'::pg_lsn <= "
                                           "pg_current_wal_insert_lsn() then 'written' end")
                                .arg(run.first, logBefore)) == QLatin1String("written"))
        return Outcome::RanWroteLog;
    if (run.tookTransaction) return Outcome::RanTookTransaction;
    // Run twice, each time followed by random(): the same number twice is
    // the call's seed, kept by the session.
    const QString random = QStringLiteral("select random()");
    const QString afterFirst = FirstValue(session, random);
    RunAlone(session, call);
    if (FirstValue(session, random) == afterFirst) return Outcome::RanSeededNextQuery;
    return Outcome::RanLeftNothing;
}

// What the querying session holds of earlier queries: a custom setting,
// advisory locks, large objects.
const QString kSessionLeftovers = QStringLiteral(
    "select coalesce(current_setting('zv.mark', true), '') || '|' || "
    "(select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()) || '|' || "
    "(select count(*) from pg_largeobject_metadata)");

}  // namespace

// The guard refuses every call of the table, naming the function of its list.
TEST(RefusedFunctions, TheGuardRefusesEachNamingIt) {
    for (const ServerCall& row : kCalls) {
        const QString call = QString::fromLatin1(row.call).replace(QStringLiteral("%1"), QStringLiteral("42"));
        SCOPED_TRACE(call.toStdString());
        EXPECT_TRUE(import::QueryRefusal(call).startsWith(QString::fromLatin1(row.listed).toUpper()))
            << import::QueryRefusal(call).toStdString();
    }
}

// What PostgreSQL 15 does with each call on the session alone: a record of
// the second defence, whose table the README's account follows.
using PostgreSQL15SecondDefence = StandInTest;

TEST_F(PostgreSQL15SecondDefence, WhatEachRefusedFunctionDoesWithTheGuardLeftOut) {
    Connection session;
    session.Open(StandInConnectionText());
    Connection looking;
    looking.Open(StandInConnectionText());
    const QString serverBefore = ServerSnapshot();
    const QString sessionBefore = FirstValue(session, kSessionLeftovers);
    for (const ServerCall& row : kCalls) {
        TargetSession target(row.target);
        if (row.target != Target::None) {
            ASSERT_NE(target.Pid(), 0) << row.listed;
        }
        const QString call = QString::fromLatin1(row.call).replace(QStringLiteral("%1"), QString::number(target.Pid()));
        SCOPED_TRACE(call.toStdString());

        const QString logBefore = FirstValue(looking, QStringLiteral("select pg_current_wal_insert_lsn()"));
        const CallRun run = RunAlone(session, call);
        const Outcome observed =
            run.ran ? RanOutcome(run, call, session, looking, target, logBefore) : RefusalOutcome(run.failure);
        std::cout << row.listed << ": " << Told(observed) << '\n';
        EXPECT_EQ(Told(observed), std::string(Told(row.outcome))) << run.failure.toStdString();
        if (row.failure) {
            EXPECT_TRUE(run.failure.contains(QLatin1String(row.failure))) << run.failure.toStdString();
        }

        // Whatever it did, the data, the sequence, the session's settings,
        // its locks and the large objects are as they were.
        EXPECT_EQ(ServerSnapshot().toStdString(), serverBefore.toStdString());
        EXPECT_EQ(FirstValue(session, kSessionLeftovers).toStdString(), sessionBefore.toStdString());
    }
}
