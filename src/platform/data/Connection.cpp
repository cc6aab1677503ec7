/*
 * Holds the backend of one source and runs its slow calls through Wait. Work that is abandoned can
 * outlast the call that started it, so each piece of work owns what it reads and writes through
 * copies and shared pointers, never through this object or the caller's stack.
 */
#include "platform/data/Connection.h"

#include "platform/data/Backend.h"
#include "platform/data/DataErrors.h"
#include "platform/runtime/WaitingWork.h"

namespace platform::data {

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(const QString& connectionText) {
    if (!connectionText.isEmpty()) connectionString_ = connectionText;
    Close();
    auto opened = std::make_shared<std::unique_ptr<Backend>>();
    Wait([opened, text = connectionString_] { *opened = OpenBackend(text); });
    // Reached only when Wait returns normally; if opening throws, the connection stays closed but
    // keeps the new text.
    backend_ = std::move(*opened);
}

void Connection::Close() { backend_.reset(); }

void Connection::Wait(std::function<void()> work) {
    if (WaitForOrAbandon(std::move(work))) return;
    // This drops only the connection's own hold: abandoned work that still shares the backend
    // keeps it alive until it ends.
    Close();
    FailCancelled();
}

std::shared_ptr<Backend> Connection::OpenBackendOrFail() const {
    if (!backend_)
        Fail(kErrConnectionUnusable, QStringLiteral("The connection cannot be used to perform this operation. "
                                                    "It is either closed or invalid in this context."));
    return backend_;
}

bool Connection::ListsTables() const { return OpenBackendOrFail()->ListsTables(); }

Recordset Connection::OpenSchema(long schema) {
    const std::shared_ptr<Backend> backend = OpenBackendOrFail();
    if (schema != adSchemaTables)
        Fail(kErrNotSupported, QStringLiteral("Schema %1 is not supported.").arg(schema));
    auto rows = std::make_shared<RowSet>();
    Wait([backend, rows] { *rows = backend->Tables(); });
    Recordset list;
    list.Assign(std::move(*rows));
    return list;
}

}  // namespace platform::data
