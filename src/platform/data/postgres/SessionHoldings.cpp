#include "platform/data/postgres/SessionHoldings.h"

#include "platform/data/DataErrors.h"
#include "platform/data/postgres/PostgresSession.h"

#include <libpq-fe.h>
#include <optional>

namespace platform::data {
namespace {

const char* const kHoldingsQuery =
    "SELECT 's', name FROM pg_catalog.pg_prepared_statements "
    "UNION ALL "
    "SELECT 'l', mode || ' ' || objsubid || ' ' || classid || ' ' || objid FROM pg_catalog.pg_locks "
    "WHERE locktype = 'advisory' AND granted AND pid = pg_catalog.pg_backend_pid()";

// The most times one lock is released: a query that took it more often
// fails to be undone, and its session is closed instead, which releases
// everything it holds.
constexpr int kMostReleases = 100000;

// The lock function's name and arguments for a lock of the lock table.
struct LockCall {
    QByteArray suffix;     // "" or "_shared"
    QByteArray arguments;  // "(<64-bit key>)" or "(<key1>, <key2>)"
};

std::optional<LockCall> CallFor(const QByteArray& lock) {
    const QList<QByteArray> parts = lock.split(' ');
    if (parts.size() != 4) return std::nullopt;
    LockCall call;
    if (parts[0] == "ShareLock")
        call.suffix = "_shared";
    else if (parts[0] != "ExclusiveLock")
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const quint32 high = parts[2].toUInt(&ok1), low = parts[3].toUInt(&ok2);
    if (!ok1 || !ok2) return std::nullopt;
    if (parts[1] == "1")
        call.arguments = "(" + QByteArray::number(qint64((quint64(high) << 32) | low)) + ")";
    else if (parts[1] == "2")
        call.arguments = "(" + QByteArray::number(qint32(high)) + ", " + QByteArray::number(qint32(low)) + ")";
    else
        return std::nullopt;
    return call;
}

bool True(const PgResult& result) {
    return PQntuples(result.get()) == 1 && qstrcmp(PQgetvalue(result.get(), 0, 0), "t") == 0;
}

}  // namespace

const char* SessionHoldings::Query() { return kHoldingsQuery; }

SessionHoldings SessionHoldings::From(const PGresult* result) {
    SessionHoldings holdings;
    for (int row = 0; row < PQntuples(result); ++row) {
        const QByteArray value(PQgetvalue(result, row, 1), PQgetlength(result, row, 1));
        (*PQgetvalue(result, row, 0) == 's' ? holdings.statements : holdings.locks).insert(value);
    }
    return holdings;
}

QByteArray RestoreHoldings(PostgresSession& session, const SessionHoldings& before, const SessionHoldings& after) {
    for (const QByteArray& lock : after.locks) {
        if (before.locks.contains(lock)) continue;
        const auto call = CallFor(lock);
        if (!call) continue;
        // A session-level lock is held as often as it was taken; a
        // transaction-level one is not released here (it goes with the
        // roll-back), and the first release reports false.
        const QByteArray release = "SELECT pg_catalog.pg_advisory_unlock" + call->suffix + call->arguments;
        int times = 0;
        while (True(session.Run(release)))
            if (++times == kMostReleases) data::Fail(kErrCommand, QStringLiteral("An advisory lock cannot be released."));
    }
    for (const QByteArray& lock : before.locks) {
        if (after.locks.contains(lock)) continue;
        if (const auto call = CallFor(lock))
            session.Run("SELECT pg_catalog.pg_try_advisory_lock" + call->suffix + call->arguments);
    }
    QByteArray removals;
    for (const QByteArray& name : after.statements)
        if (!before.statements.contains(name)) removals += "DEALLOCATE " + session.QuotedName(name) + "; ";
    return removals;
}

}  // namespace platform::data
