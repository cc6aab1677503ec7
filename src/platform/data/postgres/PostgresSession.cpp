/*
 * Opens and drives one libpq connection without blocking, so that a wait for the server can end on
 * the user's Cancel. Connect polls the login to its end; afterwards Send puts a statement on the
 * wire and Next takes its results one by one. A statement's results must be read down to the null
 * one, by Next, Collect or Drain, before another can be sent. WaitOnSocket does the waiting,
 * watching the server's socket beside the wake descriptor of cancel_. Callers hold a HeardCancel
 * around their statements, for Send makes none itself.
 */
#include "platform/data/postgres/PostgresSession.h"

#include "platform/data/DataErrors.h"
#include "platform/data/postgres/PostgresFailure.h"
#include "platform/runtime/WaitingWork.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <poll.h>

namespace platform::data {

void PgResultFree::operator()(PGresult* result) const { PQclear(result); }

PostgresSession::PostgresSession(const PostgresLogin& login) { Connect(login); }

PostgresSession::~PostgresSession() { Close(); }

bool PostgresSession::Usable() const { return connection_ && PQstatus(connection_) == CONNECTION_OK; }

bool PostgresSession::InTransaction() const {
    if (!Usable()) return false;
    const PGTransactionStatusType status = PQtransactionStatus(connection_);
    // PQTRANS_ACTIVE, a statement still being answered, counts as inside too, even when no block
    // was opened.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PostgresSession::Close() {
    cancel_.ForgetKey();
    if (connection_) PQfinish(connection_);
    connection_ = nullptr;
}

PostgresSession::Woken PostgresSession::WaitOnSocket(bool writing, qint64 deadlineMs, bool hearCancel) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Asked before each poll, so a Cancel given before the wait began needs no wake-up to be
        // heard.
        if (hearCancel && platform::WaitCancelled()) return Woken::Cancelled;
        pollfd watched[2] = {{PQsocket(connection_), short(POLLIN | (writing ? POLLOUT : 0)), 0},
                             {cancel_.WakeDescriptor(), POLLIN, 0}};
        // Counted from the start of the wait, so an interrupted poll or a stale wake-up does not
        // lengthen it: with 15000 given and 4000 gone, 11000 are left.
        const qint64 left = deadlineMs < 0 ? -1 : qMax<qint64>(0, deadlineMs - waited.elapsed());
        const int ready = ::poll(watched, hearCancel ? 2 : 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Woken::TimedOut;
        // A wake-up with no Cancel behind it is drained and the loop goes on, unless the server's
        // socket has something as well.
        if (hearCancel && (watched[1].revents & POLLIN)) {
            cancel_.Drain();
            if (platform::WaitCancelled()) return Woken::Cancelled;
        }
        // Errors and hang-ups on the socket count as Ready too: the library call that follows
        // meets the failure and words it.
        if (ready < 0 || watched[0].revents) return Woken::Ready;
    }
}

void PostgresSession::Connect(const PostgresLogin& login) {
    std::vector<const char*> keywords, values;
    for (const auto& [keyword, value] : login) {
        keywords.push_back(keyword.constData());
        values.push_back(value.constData());
    }
    // The library takes two parallel arrays ended by a null. They point into the login's own
    // texts, which must stay alive during the start call.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    const HeardCancel heard(*this);
    // The 0 keeps a database name from being expanded as a connection string of its own.
    connection_ = PQconnectStartParams(keywords.data(), values.data(), 0);
    if (!connection_) throw std::bad_alloc();
    // The message belongs to the connection, so it is copied before Close frees it. Close is
    // called here because a constructor that throws gets no destructor.
    const auto failLogin = [this]() {
        const QString message = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
        Close();
        data::Fail(PostgresLoginFailureNumber(message), message);
    };
    if (PQstatus(connection_) == CONNECTION_BAD) failLogin();
    const qint64 deadline = qint64(kLoginSeconds) * 1000;
    QElapsedTimer waited;
    waited.start();
    // libpq wants the first wait to be for writing, as if PQconnectPoll had just asked for it.
    for (PostgresPollingStatusType status = PGRES_POLLING_WRITING; status != PGRES_POLLING_OK;) {
        if (status == PGRES_POLLING_FAILED) failLogin();
        const Woken woken = WaitOnSocket(status == PGRES_POLLING_WRITING, deadline - waited.elapsed(), true);
        if (woken == Woken::Cancelled) {
            Close();
            FailCancelled();
        }
        if (woken == Woken::TimedOut) {
            Close();
            data::Fail(kErrGeneralFailure,
                       QStringLiteral("The server did not answer the login within %1 seconds.").arg(kLoginSeconds));
        }
        status = PQconnectPoll(connection_);
    }
    // Statements are sent without blocking, so that a server that stops
    // reading them cannot hold the wait beyond the user's Cancel.
    PQsetnonblocking(connection_, 1);
    // The server's notices (a warning of a statement of the program's own)
    // are not the user's to read.
    PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
    // Taken only once the login is complete; until then a Cancel just ends the wait, and the
    // connection is dropped.
    cancel_.KeyFrom(connection_);
}

void PostgresSession::WaitForResult() {
    // While finishing, the Cancel counts as heard from the start, so the wait does not listen for
    // it.
    bool heard = finishing_;
    for (;;) {
        // 1 means that some of the statement is still unsent. The wait then watches for reading as
        // well, since a server busy sending may not read until its output is taken.
        const int flushed = PQflush(connection_);
        if (flushed < 0) return;  // the failure comes with the result
        if (flushed == 0 && !PQisBusy(connection_)) return;
        // Once the Cancel is heard, its request is on its way (the hook sent
        // it): the server's answer to the statement follows, an error when
        // the request reached it in time.
        if (WaitOnSocket(flushed == 1, -1, !heard) == Woken::Cancelled) {
            heard = true;
            continue;
        }
        if (!PQconsumeInput(connection_)) return;
    }
}

PgResult PostgresSession::Send(const std::function<int(PGconn*)>& send) {
    if (!Usable())
        data::Fail(kErrGeneralFailure, QStringLiteral("The session with the server has ended."));
    // A Cancel given between two statements stops the next one before it is sent.
    if (!finishing_ && platform::WaitCancelled()) FailCancelled();
    if (!send(connection_)) Fail(nullptr);
    return Next();
}

PgResult PostgresSession::Next() {
    WaitForResult();
    return PgResult(PQgetResult(connection_));
}

PgResult PostgresSession::Run(const QByteArray& statement) {
    return Run(statement, {});
}

PgResult PostgresSession::Run(const QByteArray& statement, const std::vector<QByteArray>& parameters) {
    std::vector<const char*> values;
    for (const QByteArray& parameter : parameters) values.push_back(parameter.constData());
    // The lambda runs inside Send, before this returns, so the pointers in values still hold.
    // Without parameters the simple protocol is used, which allows several statements in one text;
    // with them the text may hold only one.
    std::vector<PgResult> results = Collect(Send([&](PGconn* connection) {
        return parameters.empty() ? PQsendQuery(connection, statement.constData())
                                  : PQsendQueryParams(connection, statement.constData(), int(values.size()), nullptr,
                                                      values.data(), nullptr, nullptr, 0);
    }));
    // Collect fails rather than return an empty list, so there is a last result.
    return std::move(results.back());
}

std::vector<PgResult> PostgresSession::RunAll(const QByteArray& statements) {
    return Collect(Send([&](PGconn* connection) { return PQsendQuery(connection, statements.constData()); }));
}

std::vector<PgResult> PostgresSession::Collect(PgResult first) {
    std::vector<PgResult> results;
    PgResult failed;
    for (PgResult result = std::move(first); result; result = Next()) {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Only the first failure is kept, and reading goes on to the null result, so the
            // session can take another statement after the throw. An empty statement's result
            // counts as a failure too.
            if (!failed) failed = std::move(result);
        } else {
            results.push_back(std::move(result));
        }
    }
    if (failed) Fail(failed.get());
    if (results.empty()) Fail(nullptr);
    return results;
}

void PostgresSession::Drain() {
    if (!Usable()) return;
    // Each result is freed as the loop turns, and failures among them are dropped unreported.
    while (PgResult result = Next()) {
    }
}

bool PostgresSession::WasCancelled(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // 57014 is PostgreSQL's query_canceled. A statement timeout carries it too, so Fail also asks
    // whether the user cancelled.
    return state && qstrcmp(state, "57014") == 0;
}

void PostgresSession::Fail(const PGresult* result) const {
    const QString sessionMessage = connection_ ? QString::fromUtf8(PQerrorMessage(connection_)) : QString();
    // A lost session is reported first, even when the user cancelled as well.
    if (!Usable())
        data::Fail(kErrGeneralFailure, sessionMessage.trimmed().isEmpty()
                                           ? QStringLiteral("The session with the server has ended.")
                                           : sessionMessage.trimmed());
    // A result that failed for another reason keeps its own message: a syntax error that arrives
    // just as the user cancels is still reported as one.
    if (!finishing_ && platform::WaitCancelled() && (!result || WasCancelled(result))) FailCancelled();
    data::Fail(kErrCommand, PostgresResultMessage(result, sessionMessage));
}

void PostgresSession::CancelNow() {
    // Lets an earlier request finish first; the second Settle then waits for this one.
    cancel_.Settle();
    cancel_.Cancel();
    cancel_.Settle();
}

QByteArray PostgresSession::QuotedName(const QByteArray& name) const {
    // The result includes the surrounding quotes and doubles inner ones: a"b becomes "a""b". The
    // buffer is the library's, so it is copied and given back with PQfreemem.
    char* quoted = PQescapeIdentifier(connection_, name.constData(), size_t(name.size()));
    if (!quoted) throw std::bad_alloc();
    const QByteArray text(quoted);
    PQfreemem(quoted);
    return text;
}

PostgresSession::HeardCancel::HeardCancel(PostgresSession& session) {
    PostgresCancel* cancel = &session.cancel_;
    // Wake-ups left from an earlier scope are dropped before the hook can add new ones. The hook
    // keeps a pointer into the session, which must outlive this scope.
    cancel->Drain();
    hook_ = std::make_unique<platform::CancelHook>([cancel] { cancel->Cancel(); });
}

// Defined here because the header only declares CancelHook, and unique_ptr needs the whole type to
// delete it.
PostgresSession::HeardCancel::~HeardCancel() = default;

}  // namespace platform::data
