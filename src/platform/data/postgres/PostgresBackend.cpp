#include "platform/data/postgres/PostgresBackend.h"

#include "platform/data/ConnectionText.h"
#include "platform/data/DataErrors.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/postgres/PostgresRoute.h"
#include "platform/data/postgres/PostgresSession.h"
#include "platform/data/postgres/SessionHoldings.h"
#include "platform/runtime/WaitingWork.h"

#include <QRandomGenerator>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>

namespace platform::data {
namespace {

// The type of a boolean column, whose values the program shows as 1 and 0.
constexpr Oid kBooleanType = 16;

// Tables and views the login can read, in the database's own catalogue,
// by the name a query gives them (with their schema where the search path
// does not find them).
const char* const kTablesQuery =
    "SELECT NULL, n.nspname, "
    "CASE WHEN pg_catalog.pg_table_is_visible(c.oid) THEN c.relname::text "
    "ELSE n.nspname || '.' || c.relname END, "
    "CASE WHEN c.relkind IN ('v', 'm') THEN 'VIEW' ELSE 'TABLE' END "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') "
    "AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\\_%' "
    "AND pg_catalog.has_schema_privilege(n.oid, 'USAGE') "
    "AND pg_catalog.has_table_privilege(c.oid, 'SELECT') "
    "ORDER BY 3";

// Whether a failed result is the client library's own failure to allocate.
bool OutOfMemory(const PGresult* result) {
    return !PQresultErrorField(result, PG_DIAG_SQLSTATE) &&
           QByteArray(PQresultErrorMessage(result)).contains("out of memory");
}

[[noreturn]] void FailChangedOnTheWay() {
    Fail(kErrCommand, QStringLiteral("The query would not reach the server as it was typed."));
}

class PostgresBackend : public Backend {
public:
    explicit PostgresBackend(PostgresLogin login) : login_(std::move(login)) { Open(); }

    ~PostgresBackend() override {
        if (session_ && session_->InTransaction()) session_->Close();
    }

    RowSet Query(const QString& query) override {
        const QByteArray text = query.toUtf8();
        return InOwnTransaction([&](PostgresSession& session) { return Read(session, text); });
    }

    RowSet Tables() override {
        return InOwnTransaction([](PostgresSession& session) {
            const PgResult list = session.Run(kTablesQuery);
            RowSet tables;
            tables.names = TablesSchemaNames();
            for (int row = 0; row < PQntuples(list.get()); ++row) KeepRow(list.get(), row, {}, tables);
            return tables;
        });
    }

    bool ListsTables() const override { return true; }

private:
    void Open() { session_ = std::make_unique<PostgresSession>(login_); }

    // Runs the work inside the query's own transaction (above), and undoes
    // what it left; a session that cannot be brought back to where it was
    // is closed, which gives everything it held back on the server.
    RowSet InOwnTransaction(const std::function<RowSet(PostgresSession&)>& work) {
        if (!session_ || !session_->Usable()) Open();
        PostgresSession& session = *session_;
        std::exception_ptr failure;
        RowSet result;
        SessionHoldings before;
        bool savepoint = false;
        {
            const PostgresSession::HeardCancel heard(session);
            try {
                // One round trip: the transaction, what the process holds
                // before the query, and a point to come back to should
                // anything of the query fail.
                const std::vector<PgResult> begun = session.RunAll(
                    QByteArray("BEGIN READ ONLY; ") + SessionHoldings::Query() + "; SAVEPOINT zv_query");
                before = SessionHoldings::From(begun[1].get());
                savepoint = true;
                result = work(session);
            } catch (...) {
                failure = std::current_exception();
            }
            // What is left of a refused statement's answer is read and
            // dropped while Cancel still reaches it; a result refused past
            // the budget is not read on.
            if (failure && !IsOverBudget(failure)) {
                try {
                    session.Drain();
                } catch (...) {
                }
            }
        }
        // No cancel request may land on the statements that follow.
        session.SettleCancel();
        if (failure && IsOverBudget(failure)) GiveUpOverBudget(failure);
        EndTransaction(session, before, savepoint);
        if (failure) {
            if (platform::WaitCancelled()) FailCancelled();
            std::rethrow_exception(failure);
        }
        return result;
    }

    // Undoes what the query left and rolls its transaction back; a session
    // where that fails is closed.
    void EndTransaction(PostgresSession& session, const SessionHoldings& before, bool savepoint) {
        if (!session.InTransaction()) return;
        const PostgresSession::Finishing finishing(session);
        try {
            QByteArray end = "ROLLBACK";
            if (savepoint) {
                const std::vector<PgResult> back =
                    session.RunAll(QByteArray("ROLLBACK TO SAVEPOINT zv_query; ") + SessionHoldings::Query());
                end.prepend(RestoreHoldings(session, before, SessionHoldings::From(back[1].get())));
            }
            session.RunAll(end);
        } catch (...) {
        }
        if (session.InTransaction()) session.Close();
    }

    // A result past the budget, or memory that ran out: the statement is
    // stopped, the session closed (the client library's buffers grew to
    // the widest row), and the memory given back before the budget's
    // message is given.
    [[noreturn]] void GiveUpOverBudget(const std::exception_ptr& failure) {
        session_->CancelNow();
        session_.reset();
        ::malloc_trim(0);
        try {
            std::rethrow_exception(failure);
        } catch (const platform::VbError&) {
            throw;
        } catch (...) {
        }
        FailOverBudget();
    }

    RowSet Read(PostgresSession& session, const QByteArray& text) {
        const QByteArray name = "zv_query_" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        // Prepared, not run: the server parses the text as one statement.
        ExpectCommand(session, session.Send([&](PGconn* connection) {
            return PQsendPrepare(connection, name.constData(), text.constData(), 0, nullptr);
        }));
        PgResult described = session.Send(
            [&](PGconn* connection) { return PQsendDescribePrepared(connection, name.constData()); });
        if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK) session.Fail(described.get());
        session.Drain();
        // What the server holds is the typed text, or nothing of it runs.
        const PgResult held =
            session.Run("SELECT statement FROM pg_catalog.pg_prepared_statements WHERE name = $1", {name});
        if (PQntuples(held.get()) != 1 ||
            QByteArray(PQgetvalue(held.get(), 0, 0), PQgetlength(held.get(), 0, 0)) != text)
            FailChangedOnTheWay();
        const int columns = PQnfields(described.get());
        if (columns == 0) Fail(kErrCommand, QStringLiteral("The statement returns no records."));
        RowSet result;
        std::vector<bool> booleans;
        for (int c = 0; c < columns; ++c) {
            result.names << QString::fromUtf8(PQfname(described.get(), c));
            booleans.push_back(PQftype(described.get(), c) == kBooleanType);
        }
        described.reset();
        // The rows, one at a time.
        PgResult row = session.Send([&](PGconn* connection) {
            return PQsendQueryPrepared(connection, name.constData(), 0, nullptr, nullptr, nullptr, 0) &&
                   PQsetSingleRowMode(connection);
        });
        for (; row; row = session.Next()) {
            const ExecStatusType status = PQresultStatus(row.get());
            if (status == PGRES_SINGLE_TUPLE) {
                KeepRow(row.get(), 0, booleans, result);
            } else if (status != PGRES_TUPLES_OK) {
                if (OutOfMemory(row.get())) throw std::bad_alloc();
                session.Fail(row.get());
            }
        }
        return result;
    }

    static void ExpectCommand(PostgresSession& session, PgResult result) {
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) session.Fail(result.get());
        session.Drain();
    }

    // A row kept in the result, which counts it against the budget before
    // it takes the room.
    static void KeepRow(const PGresult* source, int row, const std::vector<bool>& booleans, RowSet& into) {
        const int columns = PQnfields(source);
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(source, row, c)) {
                into.AppendNull();
                continue;
            }
            const char* value = PQgetvalue(source, row, c);
            if (c < int(booleans.size()) && booleans[size_t(c)])
                into.Append(*value == 't' ? "1" : "0");
            else
                into.Append(std::string_view(value, size_t(PQgetlength(source, row, c))));
        }
        into.EndRow();
    }

    const PostgresLogin login_;
    std::unique_ptr<PostgresSession> session_;
};

}  // namespace

std::unique_ptr<Backend> OpenPostgres(const ConnectionText& route) {
    return std::make_unique<PostgresBackend>(LoginFromRoute(route));
}

}  // namespace platform::data
