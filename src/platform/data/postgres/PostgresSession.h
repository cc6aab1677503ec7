#pragma once
#include "platform/data/postgres/PostgresCancel.h"
#include "platform/data/postgres/PostgresRoute.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;

namespace platform {
class CancelHook;
}
typedef struct pg_result PGresult;

namespace platform::data {

// A result of the server, freed with its holder.
struct PgResultFree {
    void operator()(PGresult* result) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// One session with a PostgreSQL server (or a pooler in front of one),
// through its client library, every wait on the server heard by the user's
// Cancel (PostgresCancel): the login, each statement's answer, each row.
// The session is set nothing of its own: what it needs (UTF-8 texts, a
// name) goes with the login.
//
// Failures are VbErrors: a refused login kErrAuthentication; a server that
// cannot be reached, or a session lost, kErrGeneralFailure; a refused
// statement kErrCommand with the server's message; the user's Cancel
// kErrCancelled.
class PostgresSession {
public:
    // Logs in. A login of more than kLoginSeconds fails as unreachable.
    static constexpr int kLoginSeconds = 15;
    explicit PostgresSession(const PostgresLogin& login);
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    // Whether the session can still take statements.
    bool Usable() const;
    // Whether the session is inside a transaction (or one that failed).
    bool InTransaction() const;

    // Sends a statement (`send` calls one of the client library's PQsend
    // functions) and returns its first result; Next returns the others,
    // then nothing. While a statement is answered, the user's Cancel sends
    // the server a cancel request.
    PgResult Send(const std::function<int(PGconn*)>& send);
    PgResult Next();
    // A statement and all its results, the last returned; a failed one
    // fails (after its results are read).
    PgResult Run(const QByteArray& statement);
    PgResult Run(const QByteArray& statement, const std::vector<QByteArray>& parameters);
    // Statements sent as one text (one round trip), every result returned
    // in order; one that fails fails them, the ones after it not run.
    std::vector<PgResult> RunAll(const QByteArray& statements);

    // Reads what remains of a statement's answer, dropping it.
    void Drain();
    // The failure of a result (kErrCommand with the server's message, or
    // the session's own failure when it was lost).
    [[noreturn]] void Fail(const PGresult* result) const;
    // Whether a result failed because the statement was cancelled.
    static bool WasCancelled(const PGresult* result);

    // The user's Cancel, heard by this session while the scope lives (one
    // query's or one login's): it wakes the waits and sends cancel requests.
    class HeardCancel {
    public:
        explicit HeardCancel(PostgresSession& session);
        ~HeardCancel();
        HeardCancel(const HeardCancel&) = delete;
        HeardCancel& operator=(const HeardCancel&) = delete;

    private:
        std::unique_ptr<platform::CancelHook> hook_;
    };
    // Returns once no cancel request is on its way.
    void SettleCancel() { cancel_.Settle(); }
    // While a query's transaction is brought to its end (what it left
    // undone, the roll-back), a Cancel already given stops nothing: those
    // statements are sent and waited for all the same, so that the server
    // process is left as it was found rather than dropped half-way.
    class Finishing {
    public:
        explicit Finishing(PostgresSession& session) : session_(session) { session_.finishing_ = true; }
        ~Finishing() { session_.finishing_ = false; }
        Finishing(const Finishing&) = delete;
        Finishing& operator=(const Finishing&) = delete;

    private:
        PostgresSession& session_;
    };
    // Sends a cancel request and waits for it to be delivered.
    void CancelNow();

    // A name quoted for a statement's text.
    QByteArray QuotedName(const QByteArray& name) const;

    // Ends the session; a closed session fails every statement.
    void Close();

private:
    // Waits until the connection can be read (or written, when `writing`),
    // the user cancels, or `deadlineMs` passes (-1: none); false when
    // woken by the Cancel or out of time.
    enum class Woken { Ready, Cancelled, TimedOut };
    Woken WaitOnSocket(bool writing, qint64 deadlineMs, bool hearCancel);
    void Connect(const PostgresLogin& login);
    // Flushes what is still to be sent and waits until a result is ready.
    void WaitForResult();
    // A statement's results from its first on, a failed one failing them.
    std::vector<PgResult> Collect(PgResult first);

    PGconn* connection_ = nullptr;
    PostgresCancel cancel_;
    bool finishing_ = false;
};

}  // namespace platform::data
